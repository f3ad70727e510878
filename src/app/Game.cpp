/*
 * Fills a Game's scene from a document and supplies what is common to every game: the asset
 * catalog, the shortcut targets and the default scene path.
 */
#include "app/Game.hpp"

#include <cstdlib>
#include <filesystem>

#include "app/GameRegistry.hpp"
#include "assets/Art.hpp"
#include "assets/Sound.hpp"
#include "flow/InputManager.hpp"
#include "interface/GUIManager.hpp"

namespace korvana {

// The scene holds a pointer to the profile, which is declared first and so outlives it.
Game::Game(SceneEnvironment env, ScreenInfo screen) : profile_(env.preferences), scene_(env) {
    scene_.screen = screen;
    scene_.Provide(&profile_);
}

void Game::Load(const std::string& scenePath) {
    LoadDocument(ReadSceneFile(scenePath), scenePath);
}

void Game::LoadDocument(const Json& document, const std::string& name) {
    LoadScene(scene_, document, AllComponents(), name);
    scene_.Build();
}

// Built on the first call, then shared by all games in the process.
AssetCatalog& GameAssets() {
    static AssetCatalog catalog = [] {
        AssetCatalog c;
        RegisterArt(c);
        RegisterSounds(c);
        return c;
    }();
    return catalog;
}

ShortcutTargets GameShortcutTargets() {
    return {InputManager::kTypeName, std::string(GUIManager::kTypeName) + ".PauseButton"};
}

std::string DefaultScenePath() {
    // The variable wins without a check that the file exists.
    if (const char* env = std::getenv("KORVANA_SCENE"))
        return env;
    // Installed next to the binary, else the sources. (The page compiles the scene in.)
    for (const char* candidate : {"scene/korvana.json", KORVANA_SOURCE_DIR "/scene/korvana.json"}) {
        if (std::filesystem::exists(candidate))
            return candidate;
    }
    // Returned though it was not found, so that loading reports the failure.
    return KORVANA_SOURCE_DIR "/scene/korvana.json";
}

}  // namespace korvana
