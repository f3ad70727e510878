/*
 * Moves, scales and fades an object according to named boolean parameters. Awake resolves each
 * motion's parameter and curve into a state kept at the same index as the motion, so it must run
 * before anything that reads those states. SetBool only flips a flag; Animate then walks each
 * weight towards 0 or 1, and Settle jumps it there. Both end in Apply, which rebuilds the whole
 * pose from the rest pose and the weights.
 */
#include "platform/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"
#include "platform/Scene.hpp"

namespace korvana {

void Animator::DeclareFields(FieldVisitor& f) {
    f("speed", speed);
    f("parameters", parameterNames_);
    f("motions", motions_);
}

void Animator::Awake() {
    parameters_.clear();
    for (const auto& name : parameterNames_)
        parameters_.push_back({name, false});
    for (const auto& m : motions_) {
        // Adds parameters that only a motion mentions, so the lookup below always finds an entry
        // and the stored index is valid.
        if (!HasParameter(m.parameter))
            parameters_.push_back({m.parameter, false});
    }
    states_.clear();
    for (const auto& m : motions_) {
        auto named = std::find_if(parameters_.begin(), parameters_.end(),
                                  [&](const Parameter& p) { return p.name == m.parameter; });
        // Any other spelling falls back to the smooth curve.
        EaseCurve ease = m.ease == "back"     ? EaseCurve::Back
                         : m.ease == "linear" ? EaseCurve::Linear
                                              : EaseCurve::Smooth;
        states_.push_back({0, static_cast<size_t>(named - parameters_.begin()), ease});
    }
    // The rest pose must be read before Apply writes to the transform, or the first offset would
    // become part of it.
    restPosition_ = gameObject().transform().localPosition;
    restScale_ = gameObject().transform().localScale;
    Apply();
}

bool Animator::HasParameter(std::string_view name) const {
    return std::any_of(parameters_.begin(), parameters_.end(),
                       [&](const Parameter& p) { return p.name == name; });
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& p : parameters_) {
        if (p.name == name)
            return p.value;
    }
    // An unknown name reads as false, without a log line.
    return false;
}

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& p : parameters_) {
        if (p.name == name) {
            p.value = value;
            return;
        }
    }
    // A parameter the scene did not author: say so once, keep going.
    if (!warnedUnknown_) {
        // One flag covers all names, so a second unknown name on the same animator is not logged.
        warnedUnknown_ = true;
        scene().GetLog().Write("Animator on " + gameObject().Path() + " has no parameter \"" +
                               std::string(name) + "\"");
    }
}

float Animator::TargetAlpha() const {
    float alpha = 1;
    for (size_t i = 0; i < motions_.size(); ++i) {
        const AnimatorMotion& m = motions_[i];
        // Same product as in Apply, but with every weight taken as already arrived.
        alpha *=
            std::clamp(parameters_[states_[i].parameter].value ? m.alpha : m.restAlpha, 0.0f, 1.0f);
    }
    return alpha;
}

void Animator::Settle() {
    for (size_t i = 0; i < motions_.size(); ++i) {
        states_[i].weight = parameters_[states_[i].parameter].value ? 1.0f : 0.0f;
    }
    Apply();
}

void Animator::Animate(float dt) {
    if (motions_.empty())
        return;
    for (size_t i = 0; i < motions_.size(); ++i) {
        const AnimatorMotion& m = motions_[i];
        MotionState& state = states_[i];
        float target = parameters_[state.parameter].value ? 1.0f : 0.0f;
        // At speed 1, a 0.25 second motion with dt 0.05 moves 0.2 a frame and arrives in five; a
        // duration of zero or less arrives in one.
        float step = m.seconds > 0 ? dt * speed / m.seconds : 1.0f;
        float& w = state.weight;
        // Stops exactly at the target, and a parameter flipped halfway turns back from the current
        // weight without a jump.
        w = w < target ? std::min(target, w + step) : std::max(target, w - step);
    }
    Apply();
}

float Animator::Ease(EaseCurve curve, float t) {
    switch (curve) {
        case EaseCurve::Back: {
            constexpr float c = 1.7f;
            // Starts at 0 and ends at 1 but passes it on the way: t = 0.6 gives about 1.1.
            float u = t - 1;
            return 1 + (c + 1) * u * u * u + c * u * u;
        }
        case EaseCurve::Linear:
            return t;
        case EaseCurve::Smooth:
            break;
    }
    return t * t * (3 - 2 * t);
}

void Animator::Apply() {
    if (motions_.empty())
        return;
    // Starting from the rest pose each time keeps offsets from piling up frame after frame. Moves
    // add, while scales and alphas multiply.
    Vec3 position = restPosition_;
    Vec3 scale = restScale_;
    float alpha = 1;
    for (size_t i = 0; i < motions_.size(); ++i) {
        const AnimatorMotion& m = motions_[i];
        float t = Ease(states_[i].ease, states_[i].weight);
        position = position + m.move * t;
        scale.x *= Lerp(m.restScale.x, m.scale.x, t);
        scale.y *= Lerp(m.restScale.y, m.scale.y, t);
        // Uses the plain weight, not the eased one, so the overshoot of the back curve never
        // reaches the fade.
        alpha *= std::clamp(Lerp(m.restAlpha, m.alpha, states_[i].weight), 0.0f, 1.0f);
    }
    Transform& tr = gameObject().transform();
    tr.localPosition = position;
    tr.localScale = scale;
    groupAlpha_ = alpha;
}

}  // namespace korvana
