#include "platform/gl/RenderList.hpp"

#include "platform/Camera.hpp"

namespace korvana {

RenderList::RenderList(const Font& font, const Sprite& white)
    : world_(font, white), interface_(font, white) {
    quads_.reserve(4096);
}

void RenderList::Build(const Scene& scene) {
    quads_.clear();
    background_ = scene.mainCamera ? scene.mainCamera->background : Color{0, 0, 0, 1};
    world_.Append(scene, quads_);
    interface_.Append(scene, quads_);
}

}  // namespace korvana
