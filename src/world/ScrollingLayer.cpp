#include "world/ScrollingLayer.hpp"

namespace korvana {

void ScrollingLayer::Awake() {
    speedMultiplier = 1;
    paused = true;
}

// There is no reset: a new run goes on from wherever the picture stopped.
void ScrollingLayer::Update() {
    if (paused || !mainRenderer)
        return;
    offset = mainRenderer->textureOffset;
    offset.x += startingSpeed * speedMultiplier * scene().Time().deltaTime;
    // Wrapped to keep the offset small over a long run; exactly 1 stays for this frame.
    if (offset.x > 1)
        offset.x -= 1;
    mainRenderer->textureOffset = offset;
}

void ScrollingLayer::DeclareFields(FieldVisitor& f) {
    f.Ref("mainRenderer", mainRenderer);
    f("startingSpeed", startingSpeed);
    f.State("speedMultiplier", speedMultiplier);
    f.State("paused", paused);
    f.State("offset", offset);
}

}  // namespace korvana
