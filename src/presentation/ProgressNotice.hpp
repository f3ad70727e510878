// Tells the player, once, when the profile cannot be kept (a read-only or locked save file, a
// full disk, a browser that refuses storage): a small line that shows for a few seconds in a
// corner where nothing is played, then goes for good. Play goes on either way.
#pragma once

#include "platform/Engine.hpp"

namespace korvana {

class ProgressNotice : public ComponentOf<ProgressNotice> {
  public:
    static constexpr const char* kTypeName = "ProgressNotice";

    GameObject* notice = nullptr;
    float showSeconds = 6;

    void Update() override;
    void DeclareFields(FieldVisitor& f) override;

  private:
    enum class Stage { Watching, Showing, Done };
    Stage stage_ = Stage::Watching;
    float shownFor_ = 0;
};

}  // namespace korvana
