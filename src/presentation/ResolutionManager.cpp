#include "presentation/ResolutionManager.hpp"

namespace korvana {

void ResolutionManager::DeclareFields(FieldVisitor& f) {
    f.Ref("toScale", toScale);
    f.Ref("toReposition", toReposition);
    f.Ref("sand", sand);
    f("checkEveryFrame", checkEveryFrame);
    f.State("lastWidth", lastWidth);
    f.State("lastHeight", lastHeight);
    f.State("scaleFactor", scaleFactor);
    f.State("lastScaleFactor", lastScaleFactor);
    f("scaleScreen", scaleScreen);
}

void ResolutionManager::Awake() {
    lastWidth = scene().screen.width;
    lastHeight = scene().screen.height;
    lastScaleFactor = 1;  // the scene as laid out
    ScaleScreen();
}

// Each fitting undoes the previous factor and applies the new one, so fitted values are
// always the laid-out values times aspect / 1.28, however many fittings came before.
void ResolutionManager::ScaleScreen() {
    const float aspect =
        scene().mainCamera ? scene().mainCamera->Aspect() : scene().screen.Aspect();
    scaleFactor = aspect / kDesignAspect;
    const auto fit = [this](float x) { return x / lastScaleFactor * scaleFactor; };
    for (GameObject* object : toScale) {
        if (object) {
            Vec3& scale = object->transform().localScale;
            scale.x = fit(scale.x);
        }
    }
    // About world x = 0.
    for (GameObject* object : toReposition) {
        if (object) {
            Vec3 position = object->transform().Position();
            position.x = fit(position.x);
            object->transform().SetPosition(position);
        }
    }
    if (sand)
        sand->textureScale = {fit(sand->textureScale.x), 1};
    scaleScreen = false;
}

// A new size is fitted on the first frame it holds, so a window being dragged is fitted
// once, when it settles.
void ResolutionManager::Update() {
    if (!checkEveryFrame)
        return;
    const ScreenInfo& screen = scene().screen;
    if (screen.width == lastWidth && screen.height == lastHeight) {
        if (scaleScreen)
            ScaleScreen();
        return;
    }
    lastWidth = screen.width;
    lastHeight = screen.height;
    lastScaleFactor = scaleFactor;
    scaleScreen = true;
}

}  // namespace korvana
