/*
 * Turns the submarine's change to sinking into one time stamp, from which the flash and the shake
 * are worked out afresh every frame. Nothing is counted down: each effect ends once its own length
 * has passed.
 */
#include "presentation/CrashFeedback.hpp"

#include <cmath>

#include "submarine/PlayerManager.hpp"

namespace korvana {

void CrashFeedback::DeclareFields(FieldVisitor& f) {
    f.Ref("playerManager", playerManager);
    f.Ref("flash", flash);
    f("flashSeconds", flashSeconds);
    f("shakeSeconds", shakeSeconds);
    f("shakeReach", shakeReach);
    f("vibrateMilliseconds", vibrateMilliseconds);
}

// The authored alpha is saved here because Update overwrites it while fading.
void CrashFeedback::Awake() {
    if (flash) {
        flashAlpha_ = flash->color.a;
        flash->enabled = false;
    }
}

double CrashFeedback::SinceCrash() const {
    return crashedAt_ < 0 ? -1 : scene().Time().time - crashedAt_;
}

void CrashFeedback::Update() {
    if (!playerManager)
        return;
    const bool sinking = playerManager->playerStatus == PlayerStatus::Sinking;
    // Only the change counts; without it the crash time would restart every frame and the effects
    // would never end.
    if (sinking && !wasSinking_) {
        crashedAt_ = scene().Time().time;
        scene().application.vibrateMilliseconds = vibrateMilliseconds;
    }
    wasSinking_ = sinking;
    const double since = SinceCrash();

    if (flash) {
        const bool lit = since >= 0 && since < flashSeconds;
        flash->enabled = lit;
        if (lit)
            flash->color.a = flashAlpha_ * static_cast<float>(1 - since / flashSeconds);
    }
    if (Camera* camera = scene().mainCamera) {
        Vec2 offset{0, 0};
        if (since >= 0 && since < shakeSeconds) {
            // Two unrelated rates make the shake wander instead of swinging on one line.
            const float left = shakeReach * static_cast<float>(1 - since / shakeSeconds);
            offset = {left * static_cast<float>(std::sin(since * 71)),
                      left * static_cast<float>(std::cos(since * 53))};
        }
        // Written even when zero, which brings the view back to rest after a shake.
        camera->viewOffset = offset;
    }
}

}  // namespace korvana
