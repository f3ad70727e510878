#include "powerups/SonicBlast.hpp"

#include <algorithm>

#include "flow/Progress.hpp"
#include "interface/GUIManager.hpp"
#include "world/ElementParts.hpp"
#include "world/LevelGenerator.hpp"

namespace korvana {

void SonicBlast::DeclareFields(FieldVisitor& f) {
    f.Ref("levelGenerator", levelGenerator);
    f.Ref("guiManager", guiManager);
    f("startPosition", startPosition);
    f("endPosition", endPosition);
    f("time", time);
    f.State("lastObstacle", lastObstacle);
    f.State("paused", paused);
}

void SonicBlast::Awake() {
    // A sweep without a positive duration ends in its first step with time in it.
    ReportNotPositive(*this, {{"time", time}});
    paused = false;
}

void SonicBlast::Activate() {
    lastObstacle = nullptr;
    scene().Routines().Start(this, Move(), "Move");
}

void SonicBlast::Reset() {
    scene().Routines().Stop(this, "Move");
    gameObject().transform().SetPosition({startPosition.x, startPosition.y, 0});
    gameObject().SetActive(false);
}

// The path is fixed in the world: the blast does not follow the submarine. A pause freezes
// it where it is.
Routine SonicBlast::Move() {
    Progress progress(time);
    for (bool first = true;; first = false) {
        if (!first && progress.Done()) {
            Disable();
            co_return;
        }
        if (!paused) {
            const float along = progress.Advance(scene().Time().deltaTime);
            const Vec2 at = startPosition + (endPosition - startPosition) * std::min(along, 1.0f);
            gameObject().transform().SetPosition({at.x, at.y, 0});
        }
        co_await NextFrame{};
    }
}

// Obstacles are destroyed without a sound or a report; coins and pickups are left alone.
void SonicBlast::OnTriggerEnter2D(Collider2D& other) {
    GameObject& obstacle = other.gameObject();
    if (obstacle.tag != "Obstacle")
        return;
    if (levelGenerator)
        levelGenerator->AddExplosionParticle(Position2D(obstacle));
    SetRendererAndCollider(obstacle, false);
    if (obstacle.name == "Torpedo") {
        SetChildActive(obstacle, "TorpedoFire", false);
    } else {
        lastObstacle = &obstacle;
    }
}

// What is left of the last group hit goes too, even if that group has left the screen.
void SonicBlast::Disable() {
    if (lastObstacle && lastObstacle->Parent()) {
        for (GameObject* sibling : lastObstacle->Parent()->Children()) {
            if (sibling->tag == "Obstacle")
                SetRendererAndCollider(*sibling, false);
        }
    }
    if (guiManager)
        guiManager->ShowAvailablePowerups();
    Reset();
}

}  // namespace korvana
