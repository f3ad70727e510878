// How a crash is felt, outside the game's rules: a short flash over the screen, a small
// shake of the view and, on a phone that has one, a short buzz as the hull is wrecked. It watches
// the submarine and starts when the wreck begins to sink. Nothing the game places moves (the shake
// nudges only the camera's view, never an object) and it draws on no random numbers, so runs play
// out as before.
#pragma once

#include "platform/Engine.hpp"

namespace korvana {

class PlayerManager;

class CrashFeedback : public ComponentOf<CrashFeedback> {
  public:
    static constexpr const char* kTypeName = "CrashFeedback";

    PlayerManager* playerManager = nullptr;
    Image* flash = nullptr;  // a screen-wide image, its colour at full strength
    float flashSeconds = 0.2f;
    float shakeSeconds = 0.4f;
    float shakeReach = 0.16f;  // world units at the start, falling to nothing
    int vibrateMilliseconds = 60;

    // Seconds since the wreck began, or a negative number while there is none.
    double SinceCrash() const;

    void Awake() override;
    void Update() override;
    void DeclareFields(FieldVisitor& f) override;

  private:
    bool wasSinking_ = false;
    double crashedAt_ = -1;
    float flashAlpha_ = 1;
};

}  // namespace korvana
