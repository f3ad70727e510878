#include "presentation/ProgressNotice.hpp"

#include "flow/GameContext.hpp"

namespace korvana {

void ProgressNotice::DeclareFields(FieldVisitor& f) {
    f.Ref("notice", notice);
    f("showSeconds", showSeconds);
}

// Watched every frame, not only at start: a disk may fill up in the middle of a run.
void ProgressNotice::Update() {
    if (!notice)
        return;
    switch (stage_) {
        case Stage::Watching:
            if (Profile(scene()).Store().KeepsProgress())
                return;
            notice->SetActive(true);
            stage_ = Stage::Showing;
            return;
        case Stage::Showing:
            shownFor_ += scene().Time().deltaTime;
            if (shownFor_ < showSeconds)
                return;
            notice->SetActive(false);
            stage_ = Stage::Done;
            return;
        case Stage::Done:
            return;
    }
}

}  // namespace korvana
