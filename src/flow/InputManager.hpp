// Sits on the interface element that takes the player's touches during a run and relays
// pointer down and up to the submarine, unconditionally: whether they matter is the
// submarine's decision.
#pragma once

#include "platform/Engine.hpp"

namespace korvana {

class PlayerManager;

class InputManager : public ComponentOf<InputManager> {
  public:
    static constexpr const char* kTypeName = "InputManager";

    PlayerManager* playerManager = nullptr;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void DeclareFields(FieldVisitor& f) override;
};

}  // namespace korvana
