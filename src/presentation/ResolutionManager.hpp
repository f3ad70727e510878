// Stretches the scene, laid out for an aspect of 1.28, horizontally to the screen's shape:
// widths of chosen objects, x positions of others and the sand's horizontal tiling, all in
// proportion to camera aspect / 1.28. Vertical values are never touched.
#pragma once

#include <vector>

#include "platform/Engine.hpp"

namespace korvana {

class ResolutionManager : public ComponentOf<ResolutionManager> {
  public:
    static constexpr const char* kTypeName = "ResolutionManager";
    static constexpr float kDesignAspect = 1.28f;

    std::vector<GameObject*> toScale;
    std::vector<GameObject*> toReposition;
    SpriteRenderer* sand = nullptr;
    bool checkEveryFrame = true;
    int lastWidth = 0;
    int lastHeight = 0;
    float scaleFactor = 1;
    float lastScaleFactor = 1;
    bool scaleScreen = false;

    void ScaleScreen();
    void Awake() override;
    void Update() override;
    void DeclareFields(FieldVisitor& f) override;
};

}  // namespace korvana
