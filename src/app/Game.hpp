// One game: a scene loaded from a file, with its profile, on whatever backend supplies the
// store, the audio output, the services, the log and the assets. Backends and tests make
// one of these; many can live in one process.
#pragma once

#include <memory>
#include <string>

#include "flow/SaveManager.hpp"
#include "platform/Assets.hpp"
#include "platform/AudioOutput.hpp"
#include "platform/Log.hpp"
#include "platform/PreferencesStore.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneLoader.hpp"
#include "platform/SceneShortcuts.hpp"
#include "platform/Services.hpp"

namespace korvana {

class Game {
  public:
    Game(SceneEnvironment env, ScreenInfo screen = {});
    // Loads and builds the scene; throws SceneError with a clear message on a bad file.
    void Load(const std::string& scenePath);
    void LoadDocument(const Json& document, const std::string& name);

    Scene& GetScene() { return scene_; }
    SaveManager& Profile() { return profile_; }
    // Every orderly end (the window closed, the quit button, a quit signal, the end of a
    // script, a page hidden or left) saves the whole profile and flushes, so that what was
    // written without a flush (the mission slots) is kept too. A profile never loaded (a scene
    // without the run controller) is not the player's and is not written.
    void SaveProfile() {
        if (profile_.Loaded())
            profile_.SaveData();
    }
    // Headless frame: step, no drawing, end of frame.
    void Frame(float dt) {
        scene_.Step(dt);
        scene_.EndFrame();
    }

  private:
    SaveManager profile_;
    Scene scene_;
};

// The art and sound catalog of the game (names and sizes always; pictures and samples only
// once a backend paints or synthesises them).
AssetCatalog& GameAssets();
// Where the shipped scene lives, for the default --scene.
std::string DefaultScenePath();
// What the window's keys reach in the game's scene: the input area carries the script that
// relays touches to the submarine, and the pause button is bound to the interface's pause.
ShortcutTargets GameShortcutTargets();

}  // namespace korvana
