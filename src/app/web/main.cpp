// korvana in a browser page: the game on the page's canvas, its profile in localStorage.
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "app/web/WebGame.hpp"
#include "platform/web/ConsoleLog.hpp"
#include "platform/web/Page.hpp"

namespace {

// The page's one game, for the page's tests to observe (korvana_state).
korvana::WebGame* theGame = nullptr;

}  // namespace

// The game's state as JSON text (see WebGame::StateJson); "{}" before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korvana_state() {
    static std::string text;
    text = theGame ? theGame->StateJson() : "{}";
    return text.c_str();
}

// The replay of the session up to its last finished run (WebGame::LastReplay); "" before.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korvana_last_replay() {
    return theGame ? theGame->LastReplay().c_str() : "";
}

int main() {
    using namespace korvana;
    // Kept beyond main: the browser runs the frames after main has returned.
    static ConsoleLog log;
    static PageApp app{GameAssets(), log,
                       [](const WindowDevices& devices) {
                           // Every visit a different sea.
                           auto seed = static_cast<uint32_t>(emscripten_get_now() * 1000);
                           auto game = std::make_unique<WebGame>(devices, log, seed);
                           if (!game->Load())
                               return std::unique_ptr<PageGame>();
                           theGame = game.get();
                           return std::unique_ptr<PageGame>(std::move(game));
                       },
                       GameShortcutTargets()};
    return StartPage(app) ? 0 : 1;
}
