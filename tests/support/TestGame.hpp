// A headless game for tests: memory store, recording audio, services and log, the game's
// catalog of art and sound names. Scenes are given as JSON text, small and written in the
// test next to what they show.
//
//   TestGame g(R"({"objects": [{"name": "Layer", "components": [{"type": "MovingLayer"}]}]})");
//   g.Frames(60);
//   auto* layer = g.Get<MovingLayer>("Layer");
#pragma once

#include <cmath>
#include <string>

#include "app/Game.hpp"
#include "support/TestEnvironment.hpp"

namespace korvana::testing {

class TestGame : public TestEnvironment {
  public:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit TestGame(uint32_t seed = 1) : game_(For(GameAssets(), seed)) {}
    explicit TestGame(const std::string& sceneJson, uint32_t seed = 1) : TestGame(seed) {
        Load(sceneJson);
    }

    void Load(const std::string& sceneJson) { game_.LoadDocument(Json::parse(sceneJson), "test"); }
    void LoadFile(const std::string& path) { game_.Load(path); }

    void Frame(float dt = kDt) {
        game_.Frame(dt);
        audio.Advance(dt);
    }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i)
            Frame(dt);
    }
    // Frames until `seconds` more of game time have passed.
    void Seconds(double seconds, float dt = kDt) {
        Frames(static_cast<int>(std::lround(seconds / dt)), dt);
    }

    Game& GetGame() { return game_; }
    Scene& GetScene() { return game_.GetScene(); }
    SaveManager& Profile() { return game_.Profile(); }
    GameObject& Object(const std::string& path) {
        GameObject* go = GetScene().Find(path);
        if (!go)
            throw SceneError("test: no object at " + path);
        return *go;
    }
    template <class T>
    T* Get(const std::string& path) {
        return Object(path).GetComponent<T>();
    }
    template <class T>
    T* First() {
        return GetScene().FindComponent<T>();
    }

  private:
    Game game_;
};

}  // namespace korvana::testing
