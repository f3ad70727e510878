// The autopilot: plays through the real input only (pointer down and up on the input area),
// steering by what it can see of the world ahead, and retries after every finish. One JSON
// line per run: {"run", "distance", "coins", "seconds", "crashed_into"}.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/Game.hpp"

namespace korvana {

struct BotRun {
    int run = 0;
    int distance = 0;
    int coins = 0;
    double seconds = 0;
    std::string crashedInto;  // empty when the run did not end in a crash
};

class Bot {
  public:
    Bot(Game& game, float dt);
    // Plays one run from the home screen or the finish menu to the next finish menu (or
    // until `maxSeconds` of game time pass).
    BotRun PlayRun(int number, double maxSeconds = 1800);
    // Plays `runs` runs, writing a line per run; returns 0 when every run ended in a crash.
    int Play(int runs, std::ostream& out);
    // Sets the pointer for the coming frame from what the bot sees now.
    void Steer();

  private:
    // Something ahead: its box now, and how fast it comes towards the submarine.
    struct Seen {
        Vec2 min, max;
        float speed;
    };
    bool WantsClimb();
    void LookAhead(Vec2 at, float halfWidth, float horizon);
    void SetPointer(bool down);
    std::string ObstacleTouchingSubmarine() const;

    Game& game_;
    float dt_;
    bool pointerDown_ = false;
    std::vector<Seen> obstacles_;
    std::vector<Seen> goodies_;
};

}  // namespace korvana
