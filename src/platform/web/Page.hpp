// The game in a browser page. The web entry point hands over how to make its game; the page
// supplies the devices (the canvas's WebGL 2 context, sound, the services) and gives the
// desktop's frame loop to the browser's animation frames.
//
// A hidden page (another tab, the phone's home screen) presses pause when the game could
// pause now, as a desktop window does on losing focus; then its frames stop, its clock stops
// and its sound is suspended, until it is shown again (the game stays paused). A page that
// loses focus, or a phone turned upright (the page then covers the game with a notice),
// presses pause the same way and runs on, paused.
//
//   PageApp app{GameAssets(), log, [&](const WindowDevices& devices) { ... }, targets};
//   StartPage(app);  // returns at once; the browser runs the frames
#pragma once

#include <functional>
#include <memory>

#include "platform/Assets.hpp"
#include "platform/Log.hpp"
#include "platform/SceneShortcuts.hpp"
#include "platform/glfw/WindowGame.hpp"

namespace korvana {

class PageGame : public WindowGame {
  public:
    // A page cannot close itself: the game's quit is answered the game's own way back
    // instead (the home screen).
    virtual void AnswerQuit() = 0;
};

struct PageApp {
    AssetCatalog& assets;
    Log& log;
    // Makes and loads the game on the page's devices; null (having logged why) gives up.
    std::function<std::unique_ptr<PageGame>(const WindowDevices& devices)> start;
    ShortcutTargets shortcuts;
};

// False when the canvas, the renderer or the game could not start (the log says why).
bool StartPage(PageApp& app);

}  // namespace korvana
