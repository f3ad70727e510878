// Scene references are authored. A scene that leaves one unset gets one clear line in the
// developer log when the script is set up; the script then skips whatever needed that
// neighbour rather than crashing, and says nothing more about it frame by frame.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"

namespace korvana {

// One line naming the script, its object and the field.
inline void ReportField(const Component& owner, std::string_view field, std::string_view problem) {
    owner.scene().GetLog().Write(std::string(owner.TypeName()) + " on \"" +
                                 owner.gameObject().Path() + "\": \"" + std::string(field) + "\" " +
                                 std::string(problem));
}

using NamedReference = std::pair<std::string_view, const void*>;

inline void ReportUnset(const Component& owner, std::initializer_list<NamedReference> references) {
    for (const auto& [field, reference] : references) {
        if (!reference)
            ReportField(owner, field, "is not set in the scene; what needs it is skipped");
    }
}

using NamedDuration = std::pair<std::string_view, float>;

// Durations and periods must be greater than 0; a bad one is reported once, and the routine
// that counts it simply finishes at its first step with time in it.
inline void ReportNotPositive(const Component& owner,
                              std::initializer_list<NamedDuration> durations) {
    for (const auto& [field, seconds] : durations) {
        if (!(seconds > 0))
            ReportField(owner, field, "must be greater than 0, not " + std::to_string(seconds));
    }
}

}  // namespace korvana
