/*
 * Lists a sprite renderer's fields and keeps its sorting layer's name and index in step.
 */
#include "platform/SpriteRenderer.hpp"

#include "platform/Scene.hpp"

namespace korvana {

void SpriteRenderer::DeclareFields(FieldVisitor& f) {
    f("enabled", enabled);
    f("sprite", sprite);
    f("color", color);
    f("flipX", flipX);
    f("textureOffset", textureOffset);
    f("textureScale", textureScale);
    f("sortingLayer", sortingLayer_);
    f("sortingOrder", sortingOrder);
}

void SpriteRenderer::Awake() {
    // Visiting the fields touches only the name, so the index is looked up here, from the name as
    // it stands.
    SetSortingLayer(sortingLayer_);
}

void SpriteRenderer::SetSortingLayer(const std::string& name) {
    sortingLayer_ = name;
    sortingLayerIndex_ = scene().SortingLayerIndex(name);
}

}  // namespace korvana
