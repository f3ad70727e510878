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
        if (!HasParameter(m.parameter))
            parameters_.push_back({m.parameter, false});
    }
    states_.assign(motions_.size(), MotionState{});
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
        warnedUnknown_ = true;
        scene().GetLog().Write("Animator on " + gameObject().Path() + " has no parameter \"" +
                               std::string(name) + "\"");
    }
}

void Animator::Settle() {
    for (size_t i = 0; i < motions_.size(); ++i) {
        states_[i].weight = GetBool(motions_[i].parameter) ? 1.0f : 0.0f;
    }
    Apply();
}

void Animator::Animate(float dt) {
    if (motions_.empty())
        return;
    for (size_t i = 0; i < motions_.size(); ++i) {
        const AnimatorMotion& m = motions_[i];
        float target = GetBool(m.parameter) ? 1.0f : 0.0f;
        float step = m.seconds > 0 ? dt * speed / m.seconds : 1.0f;
        float& w = states_[i].weight;
        w = w < target ? std::min(target, w + step) : std::max(target, w - step);
    }
    Apply();
}

namespace {

float Ease(const std::string& kind, float t) {
    if (kind == "back") {
        constexpr float c = 1.7f;
        float u = t - 1;
        return 1 + (c + 1) * u * u * u + c * u * u;
    }
    if (kind == "linear")
        return t;
    return t * t * (3 - 2 * t);
}

}  // namespace

void Animator::Apply() {
    if (motions_.empty())
        return;
    Vec3 position = restPosition_;
    Vec3 scale = restScale_;
    float alpha = 1;
    for (size_t i = 0; i < motions_.size(); ++i) {
        const AnimatorMotion& m = motions_[i];
        float t = Ease(m.ease, states_[i].weight);
        position = position + m.move * t;
        scale.x *= Lerp(m.restScale.x, m.scale.x, t);
        scale.y *= Lerp(m.restScale.y, m.scale.y, t);
        alpha *= std::clamp(Lerp(m.restAlpha, m.alpha, states_[i].weight), 0.0f, 1.0f);
    }
    Transform& tr = gameObject().transform();
    tr.localPosition = position;
    tr.localScale = scale;
    groupAlpha_ = alpha;
}

}  // namespace korvana
