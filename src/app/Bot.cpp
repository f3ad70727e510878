#include "app/Bot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include "app/Buttons.hpp"
#include "flow/InputManager.hpp"
#include "flow/LevelManager.hpp"
#include "interface/GUIManager.hpp"
#include "platform/Collider2D.hpp"
#include "submarine/PlayerManager.hpp"
#include "world/LevelGenerator.hpp"
#include "world/TorpedoIndicator.hpp"

namespace korvana {

namespace {

// What the bot keeps clear of the hull, on top of the obstacle's own box.
constexpr float kMargin = 0.35f;

}  // namespace

Bot::Bot(Game& game, float dt) : game_(game), dt_(dt) {}

void Bot::SetPointer(bool down) {
    if (down == pointerDown_)
        return;
    pointerDown_ = down;
    auto* input = game_.GetScene().FindComponent<InputManager>();
    if (!input)
        return;
    if (down) {
        input->OnPointerDown();
    } else {
        input->OnPointerUp();
    }
}

// Chooses the height to be at (the freest lane over the next stretch of water, with a pull
// towards coins and towards staying put) and climbs when holding brings it closer than
// letting go would.
bool Bot::WantsClimb() {
    Scene& scene = game_.GetScene();
    auto* sub = scene.FindComponent<PlayerManager>();
    auto* world = scene.FindComponent<LevelGenerator>();
    if (!sub || !world)
        return false;
    Vec3 p = sub->gameObject().transform().Position();
    float look = 3.5f + 2.5f * std::max(1.0f, world->speedMultiplier);
    float halfHeight = 0.45f;
    if (sub->normalCollider) {
        const WorldShape& s = sub->normalCollider->Shape();
        halfHeight = std::max(0.2f, (s.max.y - s.min.y) * 0.5f);
    }

    // What lies ahead, gathered once for this frame.
    obstacles_.clear();
    goodies_.clear();
    for (const auto& o : scene.Objects()) {
        if (!o->ActiveInHierarchy())
            continue;
        if (auto* marker = o->GetComponent<TorpedoIndicator>()) {
            // An announced torpedo crosses the whole screen at its marker's height.
            obstacles_.push_back(
                {{p.x, marker->originalPos - 0.3f}, {p.x + look, marker->originalPos + 0.3f}});
            continue;
        }
        auto* collider = o->GetComponent<Collider2D>();
        if (!collider || !collider->Live())
            continue;
        const WorldShape& s = collider->Shape();
        if (s.max.x < p.x - 1.0f || s.min.x - p.x > look)
            continue;
        if (o->tag == "Obstacle") {
            obstacles_.push_back({s.min, s.max});
        } else if (o->tag == "Coin" || o->tag == "Powerup") {
            goodies_.push_back({s.min, s.max});
        }
    }

    float best = p.y;
    float bestCost = std::numeric_limits<float>::max();
    for (float y = sub->maxDepth; y <= sub->minDepth + 1e-3f; y += 0.1f) {
        float cost = std::fabs(y - p.y) * 0.6f;
        for (const Seen& s : obstacles_) {
            float closeness = 1.0f / (1.0f + std::max(0.0f, s.min.x - p.x));
            if (y + halfHeight + kMargin > s.min.y && y - halfHeight - kMargin < s.max.y) {
                cost += 400.0f * closeness;
            } else {
                float gap = std::min(std::fabs(y - s.min.y), std::fabs(y - s.max.y));
                cost += 2.0f * closeness / (0.2f + gap);
            }
        }
        for (const Seen& s : goodies_) {
            float closeness = 1.0f / (1.0f + std::max(0.0f, s.min.x - p.x));
            if (std::fabs((s.min.y + s.max.y) * 0.5f - y) < 0.3f)
                cost -= 3.0f * closeness;
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = y;
        }
    }
    // Where each choice would leave the submarine a moment from now.
    float a = sub->maxVerticalSpeed;
    float t = 0.18f;
    float climbing = p.y + sub->speed * t + 0.5f * a * t * t;
    float diving = p.y + sub->speed * t - 0.5f * a * t * t;
    return std::fabs(climbing - best) < std::fabs(diving - best);
}

std::string Bot::ObstacleTouchingSubmarine() const {
    Scene& scene = game_.GetScene();
    auto* sub = scene.FindComponent<PlayerManager>();
    if (!sub)
        return "";
    std::string nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    Vec3 p = sub->gameObject().transform().Position();
    for (const auto& o : scene.Objects()) {
        if (o->tag != "Obstacle" || !o->ActiveInHierarchy())
            continue;
        auto* collider = o->GetComponent<Collider2D>();
        if (!collider)
            continue;
        // The wrecking obstacle has just been switched off by the contact; find it by place.
        Vec3 q = o->transform().Position();
        float d = std::hypot(q.x - p.x, q.y - p.y);
        if (!collider->enabled && d < nearestDistance) {
            nearestDistance = d;
            nearest = o->name;
        }
    }
    return nearest;
}

void Bot::Steer() {
    auto* sub = game_.GetScene().FindComponent<PlayerManager>();
    bool moving = sub && sub->playerState == PlayerState::Enabled &&
                  sub->playerStatus != PlayerStatus::Sinking &&
                  sub->playerStatus != PlayerStatus::Crashed;
    SetPointer(moving && WantsClimb());
}

BotRun Bot::PlayRun(int number, double maxSeconds) {
    Scene& scene = game_.GetScene();
    BotRun result;
    result.run = number;
    auto* gui = scene.FindComponent<GUIManager>();
    auto* sub = scene.FindComponent<PlayerManager>();
    auto* world = scene.FindComponent<LevelGenerator>();
    auto* level = scene.FindComponent<LevelManager>();
    if (!gui || !sub || !world || !level)
        return result;

    SetPointer(false);
    if (PressButton(scene, "GUIManager.Retry") != PressResult::Pressed) {
        PressButton(scene, "GUIManager.PlayTrigger");
    }
    double start = scene.Time().time;
    bool wasSinking = false;
    while (scene.Time().time - start < maxSeconds) {
        if (sub->playerStatus == PlayerStatus::Sinking && !wasSinking) {
            wasSinking = true;
            result.crashedInto = ObstacleTouchingSubmarine();
        }
        Steer();
        game_.Frame(dt_);
        if (gui->finishMenuAnimator && gui->finishMenuAnimator->GetBool("Visible"))
            break;
    }
    SetPointer(false);
    result.distance = static_cast<int>(world->distance);
    result.coins = level->collectedCoins;
    result.seconds = scene.Time().time - start;
    return result;
}

int Bot::Play(int runs, std::ostream& out) {
    bool allCrashed = true;
    for (int i = 1; i <= runs; ++i) {
        BotRun r = PlayRun(i);
        allCrashed = allCrashed && !r.crashedInto.empty();
        out << Json{{"run", r.run},
                    {"distance", r.distance},
                    {"coins", r.coins},
                    {"seconds", std::round(r.seconds * 100) / 100},
                    {"crashed_into", r.crashedInto.empty() ? Json(nullptr) : Json(r.crashedInto)}}
                   .dump()
            << std::endl;
    }
    return allCrashed ? 0 : 1;
}

}  // namespace korvana
