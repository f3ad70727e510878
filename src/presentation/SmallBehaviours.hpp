// Small scripts the scene attaches to decorative objects: one follows another object, two
// apply a setting once at start-up, and three carry no behaviour at all (kept so that scenes
// naming them load).
#pragma once

#include <string>

#include "platform/Engine.hpp"

namespace korvana {

class Follow : public ComponentOf<Follow> {
  public:
    static constexpr const char* kTypeName = "Follow";
    GameObject* target = nullptr;
    void Update() override;
    void DeclareFields(FieldVisitor& f) override { f.Ref("target", target); }
};

class SetAnimationSpeed : public ComponentOf<SetAnimationSpeed> {
  public:
    static constexpr const char* kTypeName = "SetAnimationSpeed";
    Animator* animator = nullptr;
    float animatorSpeed = 1;
    void Awake() override;
    void DeclareFields(FieldVisitor& f) override {
        f.Ref("animator", animator);
        f("animatorSpeed", animatorSpeed);
    }
};

class SetRenderingLayer : public ComponentOf<SetRenderingLayer> {
  public:
    static constexpr const char* kTypeName = "SetRenderingLayer";
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    void Awake() override;
    void DeclareFields(FieldVisitor& f) override {
        f("sortingLayer", sortingLayer);
        f("sortingOrder", sortingOrder);
    }
};

class Button_LoadScene : public ComponentOf<Button_LoadScene> {
  public:
    static constexpr const char* kTypeName = "Button_LoadScene";
};

class Button_MoveBy_A : public ComponentOf<Button_MoveBy_A> {
  public:
    static constexpr const char* kTypeName = "Button_MoveBy_A";
};

class Effect_MoveBy_A : public ComponentOf<Effect_MoveBy_A> {
  public:
    static constexpr const char* kTypeName = "Effect_MoveBy_A";
};

}  // namespace korvana
