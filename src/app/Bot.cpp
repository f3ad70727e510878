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
#include "platform/QuitSignals.hpp"
#include "submarine/PlayerManager.hpp"
#include "world/LevelGenerator.hpp"
#include "world/MovingLayer.hpp"
#include "world/TorpedoIndicator.hpp"

namespace korvana {

namespace {

// What the bot keeps clear of the hull, on top of the obstacle's own box.
constexpr float kMargin = 0.3f;
// A plan: six steps of holding or letting go, a fifth of a second each.
constexpr int kSteps = 6;
constexpr float kStepTime = 0.2f;
constexpr int kSubSteps = 4;
constexpr float kHorizon = kSteps * kStepTime;

// The layer that carries an element (or shows a marker).
const MovingLayer* LayerOf(const GameObject& element) {
    for (const GameObject* at = &element; at; at = at->Parent()) {
        if (auto* layer = at->GetComponent<MovingLayer>())
            return layer;
    }
    return nullptr;
}

float ApproachSpeed(const MovingLayer* layer) {
    return layer ? std::max(0.1f, layer->startingSpeed * layer->speedMultiplier) : 5.0f;
}

}  // namespace

Bot::Bot(Game& game, float dt) : game_(game), dt_(dt) {}

void Bot::SetPointer(bool down) {
    if (down == pointerDown_)
        return;
    pointerDown_ = down;
    auto* input = game_.GetScene().FindComponent<InputManager>();
    if (!input)
        return;
    // Through the scene's input, as a finger's press comes, so that a replay records it.
    Input& events = game_.GetScene().GetInput();
    if (down) {
        events.PointerDownOn(input->gameObject());
    } else {
        events.PointerUpOn(input->gameObject());
    }
}

// Gathers, once a frame, the obstacles and the coins that can reach the submarine within
// the planning horizon.
void Bot::LookAhead(Vec2 at, float halfWidth, float horizon) {
    obstacles_.clear();
    goodies_.clear();
    for (const auto& o : game_.GetScene().Objects()) {
        if (!o->ActiveInHierarchy())
            continue;
        if (auto* marker = o->GetComponent<TorpedoIndicator>()) {
            // An announced torpedo: expected at the launch point about half a countdown from
            // now, at its marker's base height.
            const MovingLayer* layer = LayerOf(*o);
            float v = ApproachSpeed(layer);
            float x = (layer ? layer->startAt : 14.0f) + v * 0.8f;
            float y = marker->originalPos;
            obstacles_.push_back({{x, y - 0.25f}, {x + 1.7f, y + 0.25f}, v});
            continue;
        }
        auto* collider = o->GetComponent<Collider2D>();
        if (!collider || !collider->Live())
            continue;
        bool obstacle = o->tag == "Obstacle";
        if (!obstacle && o->tag != "Coin" && o->tag != "Powerup")
            continue;
        const WorldShape& s = collider->Shape();
        float v = ApproachSpeed(LayerOf(*o));
        if (s.max.x < at.x - halfWidth || s.min.x - v * horizon > at.x + halfWidth)
            continue;
        (obstacle ? obstacles_ : goodies_).push_back({s.min, s.max, v});
    }
}

// Plans by trying every way of holding and letting go over the next moment, simulating the
// submarine's own motion rules (its soft edges included), and keeps the first step of the
// plan that stays clear longest, with room to spare and coins on the way.
bool Bot::WantsClimb() {
    auto* sub = game_.GetScene().FindComponent<PlayerManager>();
    if (!sub)
        return false;
    Vec3 p = sub->gameObject().transform().Position();
    float halfHeight = 0.45f, halfWidth = 0.8f;
    if (sub->normalCollider) {
        const WorldShape& s = sub->normalCollider->Shape();
        halfHeight = std::max(0.2f, (s.max.y - s.min.y) * 0.5f);
        halfWidth = std::max(0.2f, (s.max.x - s.min.x) * 0.5f);
    }
    LookAhead({p.x, p.y}, halfWidth, kHorizon);

    const float a = sub->maxVerticalSpeed, e = sub->depthEdge;
    const float middle = (sub->minDepth + sub->maxDepth) * 0.5f;
    float bestScore = -std::numeric_limits<float>::max();
    bool bestFirst = false;
    for (int plan = 0; plan < (1 << kSteps); ++plan) {
        float y = p.y, v = sub->speed, t = 0;
        float contact = kHorizon + 1;  // when the plan first touches an obstacle
        float room = 2, coins = 0;
        for (int step = 0; step < kSteps && contact > kHorizon; ++step) {
            const bool up = (plan >> step) & 1;
            for (int k = 0; k < kSubSteps; ++k) {
                const float dt = kStepTime / kSubSteps;
                t += dt;
                const float toTop = sub->minDepth - y, toBottom = y - sub->maxDepth;
                v += (up ? a : -a) * dt;
                bool top = up ? toTop < e : (toBottom >= e && toTop < e);
                bool bottom = up ? (toTop >= e && toBottom < e) : toBottom < e;
                if (top)
                    v = std::min(v, a * toTop / e);
                if (bottom)
                    v = std::max(v, -a * toBottom / e);
                y += v * dt;
                for (const Seen& o : obstacles_) {
                    float shift = o.speed * t;
                    if (o.max.x - shift < p.x - halfWidth || o.min.x - shift > p.x + halfWidth) {
                        continue;
                    }
                    float gap = std::max(o.min.y - (y + halfHeight), (y - halfHeight) - o.max.y);
                    if (gap < kMargin)
                        contact = std::min(contact, t);
                    room = std::min(room, gap);
                }
                for (const Seen& c : goodies_) {
                    float shift = c.speed * t;
                    if (c.max.x - shift < p.x - halfWidth || c.min.x - shift > p.x + halfWidth) {
                        continue;
                    }
                    if (c.min.y < y + halfHeight && c.max.y > y - halfHeight)
                        coins += 1;
                }
            }
        }
        // Later contact first, then room to spare, then coins; a slight liking for the middle.
        float score = contact * 100 + room * 4 + coins * 0.3f - std::fabs(y - middle) * 0.4f;
        if (score > bestScore) {
            bestScore = score;
            bestFirst = plan & 1;
        }
    }
    return bestFirst;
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
        const float dx = q.x - p.x, dy = q.y - p.y;
        float d = std::sqrt(dx * dx + dy * dy);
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
    while (scene.Time().time - start < maxSeconds && !QuitSignal()) {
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
    for (int i = 1; i <= runs && !QuitSignal(); ++i) {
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
