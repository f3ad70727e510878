// A bare engine scene for the engine's own tests: no game classes, a few named sprites and a
// clip, recording audio and services, and a registry the test can add script types to.
#pragma once

#include <string>

#include "platform/Engine.hpp"
#include "platform/SceneLoader.hpp"
#include "support/TestEnvironment.hpp"

namespace korvana::testing {

class EngineFixture : public TestEnvironment {
  public:
    static constexpr float kDt = 1.0f / 60.0f;

    EngineFixture() : scene(For(assets, 7)) {
        assets.AddSprite("box", 64, 64, nullptr);
        assets.AddClip("beep", 0.5f, nullptr);
        RegisterEngineComponents(registry);
    }

    void Load(const std::string& json, const std::string& name = "test.json") {
        LoadScene(scene, Json::parse(json), registry, name);
        scene.Build();
    }
    void Frame(float dt = kDt) {
        scene.Step(dt);
        scene.EndFrame();
    }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i)
            Frame(dt);
    }
    GameObject& Object(const std::string& path) {
        GameObject* go = scene.Find(path);
        if (!go)
            throw SceneError("no object at " + path);
        return *go;
    }

    AssetCatalog assets;
    ComponentRegistry registry;
    Scene scene;
};

}  // namespace korvana::testing
