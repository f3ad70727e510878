// A label that speaks of tapping on a phone and of clicking where the player has a mouse:
// the authored text is the phone's, `mouseText` replaces it when the backend says the
// pointer is a mouse.
#pragma once

#include <string>

#include "platform/Engine.hpp"

namespace korvana {

class PointerWording : public ComponentOf<PointerWording> {
  public:
    static constexpr const char* kTypeName = "PointerWording";

    std::string mouseText;

    void Start() override;
    void DeclareFields(FieldVisitor& f) override { f("mouseText", mouseText); }
};

}  // namespace korvana
