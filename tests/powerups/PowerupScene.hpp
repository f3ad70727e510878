// The submarine game of the submarine tests with the world's conductor, the powerup
// controller and the sonic blast added. The blast sweeps along y = 0 from x = -4 to x = 14 in
// one second of play.
#pragma once

#include <string>

#include "powerups/PowerupManager.hpp"
#include "powerups/SonicBlast.hpp"
#include "submarine/SubmarineScene.hpp"
#include "world/LevelGenerator.hpp"

namespace korvana::testing {

// The world's conductor, the powerup controller and the blast, as further root objects of the
// submarine game, before the given ones.
inline SubmarineGameOptions WithPowerups(const std::string& world = "") {
    const std::string objects = R"(
        {"name": "World", "components": [{"type": "LevelGenerator", "speedIncreaseRate": 0.5}]},
        {"name": "Powerups", "components": [{"type": "PowerupManager", "levelGenerator": "World",
            "playerManager": "Sub", "sonicBlast": "Blast", "extraSpeedFactor": 3,
            "extraSpeedLength": 2}]},
        {"name": "Blast", "active": false, "position": [-4, 0], "components": [
            {"type": "BoxCollider2D", "detector": true, "size": [0.5, 1]},
            {"type": "SonicBlast", "levelGenerator": "World", "startPosition": [-4, 0],
             "endPosition": [14, 0], "time": 1}]})";
    return {.world = world.empty() ? objects : objects + ", " + world};
}

class PowerupGame : public SubmarineGame {
  public:
    explicit PowerupGame(const std::string& world = "") : SubmarineGame(WithPowerups(world)) {
        powerups = Get<PowerupManager>("Powerups");
        blast = Get<SonicBlast>("Blast");
        generator = Get<LevelGenerator>("World");
        // The submarine sits above the blast's path, in a run.
        Object("Sub").transform().SetPosition({-5, 2, 0});
        sub->startingPos = {-5, 2};
        sub->EnableSubmarine();
        Seconds(1);
    }

    // The world running, its speed growing.
    void RunWorld() {
        generator->SetPauseState(false);
        generator->canModifySpeed = true;
    }
    Vec2 BlastAt() {
        Vec3 p = Object("Blast").transform().Position();
        return {p.x, p.y};
    }

    PowerupManager* powerups = nullptr;
    SonicBlast* blast = nullptr;
    LevelGenerator* generator = nullptr;
};

}  // namespace korvana::testing
