/*
 * Turns the time left into a number of lit children, recomputed from the start time on each
 * update, so uneven frames add no drift.
 */
#include "interface/CountdownRing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvana {

void CountdownRing::Awake() {
    const auto& marks = gameObject().Children();
    const float count = static_cast<float>(marks.size());
    for (size_t i = 0; i < marks.size(); ++i) {
        // Sine gives x and cosine y, so with four marks the second sits at (radius, 0), to the
        // right.
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / count;
        marks[i]->transform().localPosition = {radius * std::sin(angle), radius * std::cos(angle),
                                               0};
    }
    Light(0);
}

void CountdownRing::Begin(float seconds) {
    startedAt_ = scene().Time().time;
    seconds_ = seconds;
    Light(static_cast<int>(gameObject().Children().size()));
}

void CountdownRing::Update() {
    if (lit_ == 0)
        return;
    const double left = seconds_ - (scene().Time().time - startedAt_);
    const double share = seconds_ > 0 ? std::clamp(left / seconds_, 0.0, 1.0) : 0.0;
    const int marks = static_cast<int>(gameObject().Children().size());
    // Rounding up keeps the last mark lit until time is out: with 2.4 of 10 seconds left, four
    // marks give 0.96, so one.
    Light(static_cast<int>(std::ceil(share * marks)));
}

void CountdownRing::Light(int marks) {
    // Zero passes even when lit_ is already 0, so set-up switches off marks that the scene left
    // active.
    if (marks == lit_ && marks != 0)
        return;
    lit_ = marks;
    const auto& all = gameObject().Children();
    for (size_t i = 0; i < all.size(); ++i) {
        const bool on = static_cast<int>(i) < marks;
        if (all[i]->ActiveSelf() != on)
            all[i]->SetActive(on);
    }
}

}  // namespace korvana
