// Animation state machines with named boolean parameters. Each parameter drives authored
// motions: while it is true the object eases towards its "on" pose (moved, scaled, faded),
// while false back to its rest pose, taking `seconds` (divided by the playback speed).
// Poses are relative to where the object stood when the scene was built. Several parameters
// may drive one object (a top menu that moves down and also hides); their effects add up.
//
// In the scene file:
//   {"type": "Animator", "parameters": ["Visible"],
//    "motions": [{"parameter": "Visible", "seconds": 0.25, "move": [0, -200],
//                 "scale": [1, 1], "restScale": [0, 0], "alpha": 1, "restAlpha": 0}]}
#pragma once

#include <string>
#include <vector>

#include "platform/Fields.hpp"

namespace korvana {

struct AnimatorMotion {
    std::string parameter;
    float seconds = 0.25f;
    Vec3 move{};           // added to the rest position when on
    Vec2 scale{1, 1};      // scale factor when on
    Vec2 restScale{1, 1};  // scale factor when off
    float alpha = 1;       // group transparency when on
    float restAlpha = 1;   // group transparency when off
    // Ease curve: "smooth" (default) or "back" (a small overshoot, for pop-ups).
    std::string ease = "smooth";

    void DeclareFields(FieldVisitor& f) {
        f("parameter", parameter);
        f("seconds", seconds);
        f("move", move);
        f("scale", scale);
        f("restScale", restScale);
        f("alpha", alpha);
        f("restAlpha", restAlpha);
        f("ease", ease);
    }
};

class Animator final : public ComponentOf<Animator> {
  public:
    static constexpr const char* kTypeName = "Animator";

    float speed = 1;

    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool HasParameter(std::string_view name) const;
    // Transparency multiplier this animator gives its object's subtree (interface fades).
    float GroupAlpha() const { return groupAlpha_; }
    // The transparency it is easing towards, where its parameters point now: a menu fading
    // out is already headed for 0 while it is still drawn.
    float TargetAlpha() const;
    // Jumps every motion to its target at once (used at build so menus start in place).
    void Settle();

    void DeclareFields(FieldVisitor& f) override;
    void Awake() override;
    void Animate(float dt) override;

  private:
    struct Parameter {
        std::string name;
        bool value = false;
    };
    enum class EaseCurve { Smooth, Back, Linear };
    // A motion as it plays: its parameter and curve are looked up once, at Awake, not by
    // name every frame.
    struct MotionState {
        float weight = 0;      // 0 rest pose, 1 on pose
        size_t parameter = 0;  // index into parameters_
        EaseCurve ease = EaseCurve::Smooth;
    };
    static float Ease(EaseCurve curve, float t);
    void Apply();

    std::vector<std::string> parameterNames_;
    std::vector<AnimatorMotion> motions_;
    std::vector<Parameter> parameters_;
    std::vector<MotionState> states_;
    Vec3 restPosition_{};
    Vec3 restScale_{1, 1, 1};
    float groupAlpha_ = 1;
    bool warnedUnknown_ = false;
};

}  // namespace korvana
