/*
 * Follow copies its target's position every frame, while the other two apply their settings once
 * in Awake, so changing those fields later has no effect.
 */
#include "presentation/SmallBehaviours.hpp"

namespace korvana {

// The position is taken over exactly, with no offset; without a target the object stays put.
void Follow::Update() {
    if (target)
        gameObject().transform().SetPosition(target->transform().Position());
}

void SetAnimationSpeed::Awake() {
    if (animator)
        animator->speed = animatorSpeed;
}

// Whichever renderer the object has: a sprite, a world text or a particle effect.
void SetRenderingLayer::Awake() {
    GameObject& go = gameObject();
    // The first kind found wins: an object with both a sprite and a text has only its sprite
    // changed.
    if (auto* sprite = go.GetComponent<SpriteRenderer>()) {
        sprite->SetSortingLayer(sortingLayer);
        sprite->sortingOrder = sortingOrder;
    } else if (auto* text = go.GetComponent<WorldText>()) {
        text->sortingLayer = sortingLayer;
        text->sortingOrder = sortingOrder;
    } else if (auto* particles = go.GetComponent<ParticleEffect>()) {
        particles->sortingLayer = sortingLayer;
        particles->sortingOrder = sortingOrder;
    } else {
        scene().GetLog().Write("SetRenderingLayer on \"" + go.Path() +
                               "\": the object has no renderer; nothing is changed");
    }
}

}  // namespace korvana
