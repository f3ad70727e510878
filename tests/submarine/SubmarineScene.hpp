// A small game around the submarine: the real run controller (which counts coins and logs
// "Crashed" when the run stops), the sound controller with its two sources, and the
// submarine with its propeller, rotor, shield, effects and both colliders. World objects that
// the submarine should meet are added as further root objects.
#pragma once

#include <string>

#include "flow/LevelManager.hpp"
#include "presentation/AudioManager.hpp"
#include "submarine/PlayerManager.hpp"
#include "support/SceneText.hpp"
#include "support/TestGame.hpp"

namespace korvana::testing {

// The band of the fixture: from 3 (top) down to -3, soft for 1 at each edge.
constexpr float kTop = 3;
constexpr float kBottom = -3;
constexpr float kEdge = 1;
constexpr float kClimb = 12;  // maxVerticalSpeed
constexpr float kTilt = 24;   // maxRotation

// The submarine, its PlayerManager the fourth component ("/components/3").
constexpr const char* kSubmarineObject = R"({
        "name": "Sub", "position": [-5, 0, 2],
        "components": [
            {"type": "SpriteRenderer"},
            {"type": "PolygonCollider2D", "detector": true},
            {"type": "CircleCollider2D", "detector": true, "enabled": false, "radius": 1},
            {"type": "PlayerManager", "levelManager": "Run", "fan": "Sub/Fan",
             "helicopterfan": "Sub/Rotor",
             "subTextures": ["sub0_wreck", "sub0_hull", "sub1_wreck", "sub1_hull",
                             "sub2_wreck", "sub2_hull"],
             "subRenderer": "Sub", "extraSpeedFront": "Sub/SpeedFront",
             "extraSpeedTail": "Sub/SpeedTail", "shield": "Sub/Shield",
             "minDepth": 3, "maxDepth": -3, "maxRotation": 24, "maxVerticalSpeed": 12,
             "depthEdge": 1, "smoke": "Sub/Smoke", "bubbles": "Sub/Bubbles",
             "reviveParticle": "Sub/Revive", "normalCollider": "Sub", "shieldCollider": "Sub"}
        ],
        "children": [
            {"name": "Fan", "components": [{"type": "ClipPlayer", "clips": [{"name": "fan"}]}]},
            {"name": "Rotor"},
            {"name": "SpeedFront", "active": false},
            {"name": "SpeedTail", "active": false},
            {"name": "Shield", "scale": [0, 0]},
            {"name": "Smoke", "components": [
                {"type": "ParticleEffect", "playOnAwake": true, "emission": false}]},
            {"name": "Bubbles", "components": [{"type": "ParticleEffect"}]},
            {"name": "Revive", "components": [{"type": "ParticleEffect"}]}
        ]})";

constexpr const char* kRunObject = R"({"name": "Run",
        "components": [{"type": "LevelManager", "playerManager": "Sub"}]})";

constexpr const char* kAudioObject = R"({
        "name": "Audio",
        "components": [{"type": "AudioManager", "musicPlayer": "Audio/Music",
            "effectPlayer": "Audio/Effects", "menuClickClip": "sfx_click",
            "missionCompleteClip": "sfx_mission", "coinCollectedClip": "sfx_coin",
            "explosionClip": "sfx_explosion", "powerupCollectedClip": "sfx_pickup",
            "powerupUsedClip": "sfx_powerup", "reviveClip": "sfx_revive",
            "eagleClip": "sfx_eagle"}],
        "children": [
            {"name": "Music",
             "components": [{"type": "AudioSource", "clip": "music_theme", "loop": true}]},
            {"name": "Effects", "components": [{"type": "AudioSource"}]}
        ]})";

// What the submarine meets: a world element with a renderer and a small box collider, waiting
// out of reach until Bring() puts it on the submarine. A test names it and gives its tag:
//   {"prefab": "Element", "name": "Rock", "tag": "Obstacle"}
constexpr const char* kWorldPrefabs = R"({"Element": {"position": [50, 0],
        "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}})";

// A profile as a returning player's store holds it, read by the run controller at set-up.
inline void StoreProfile(MemoryPreferencesStore& store, int skinId, int audioEnabled = 1) {
    SaveManager profile(store);
    profile.currentSkinID = skinId;
    profile.audioEnabled = audioEnabled;
    profile.SaveData();
}

// The effect audible now: what the voice that effects were last started on still holds.
inline std::string AudibleEffect(const RecordingAudio& audio) {
    const auto& requests = audio.Requests();
    for (auto r = requests.rbegin(); r != requests.rend(); ++r) {
        if (r->action == "play" && r->clip.starts_with("sfx_"))
            return audio.CurrentClip(r->voice);
    }
    return "";
}

inline bool MusicPlaying(const RecordingAudio& audio) {
    for (const auto& r : audio.Requests()) {
        if (r.clip == "music_theme" && audio.CurrentClip(r.voice) == "music_theme" &&
            audio.IsPlaying(r.voice))
            return true;
    }
    return false;
}

inline int Plays(const RecordingAudio& audio, const std::string& clip) {
    int n = 0;
    for (const auto& r : audio.Requests())
        n += r.action == "play" && r.clip == clip ? 1 : 0;
    return n;
}

struct SubmarineGameOptions {
    std::string fields = "{}";  // PlayerManager fields to override, a JSON object
    std::string world = "";     // further root objects, JSON objects separated by commas
    int skinId = 0;
};

class SubmarineGame : public TestGame {
  public:
    explicit SubmarineGame(const SubmarineGameOptions& options = {}) {
        StoreProfile(store, options.skinId);
        Load(SceneOf({kRunObject, kAudioObject,
                      Patched(kSubmarineObject, "/components/3", options.fields), options.world},
                     kWorldPrefabs));
        sub = Get<PlayerManager>("Sub");
        run = Get<LevelManager>("Run");
    }

    float Height() { return Object("Sub").transform().Position().y; }
    float Tilt() { return Object("Sub").transform().localEulerAngles.z; }
    void PlaceAt(float y) {
        Vec3 p = Object("Sub").transform().Position();
        Object("Sub").transform().SetPosition({p.x, y, p.z});
    }
    // Moving with the given status and speed, without the entry move of a run start.
    void Moving(PlayerStatus status, float y, float speed) {
        sub->playerState = PlayerState::Enabled;
        sub->playerStatus = status;
        sub->speed = speed;
        PlaceAt(y);
    }
    const std::string& HullName() {
        const Sprite* s = Get<SpriteRenderer>("Sub")->sprite;
        static const std::string none = "(none)";
        return s ? s->name : none;
    }
    // Puts a world element on the submarine; the contact comes in the next frame.
    GameObject& Bring(const std::string& name) {
        GameObject& element = Object(name);
        element.transform().SetPosition(Object("Sub").transform().Position());
        return element;
    }
    int LogCount(const std::string& line) {
        int n = 0;
        for (const auto& l : log.Lines())
            n += l == line ? 1 : 0;
        return n;
    }
    std::string AudibleEffect() { return korvana::testing::AudibleEffect(audio); }
    int Plays(const std::string& clip) { return korvana::testing::Plays(audio, clip); }

    PlayerManager* sub = nullptr;
    LevelManager* run = nullptr;
};

inline bool Consumed(GameObject& element) {
    return !element.GetComponent<SpriteRenderer>()->enabled &&
           !element.GetComponent<Collider2D>()->enabled;
}

}  // namespace korvana::testing
