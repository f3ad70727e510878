// The game in a desktop window. The application's main hands over how to make its game; the
// window supplies the devices (screen, sound, the stand-in services), loads nothing itself,
// and runs frames until the window is closed or the game asks to quit.
//
//   WindowApp app{GameAssets(), log, [&](const WindowDevices& devices) { ... }, targets};
//   return RunDesktopWindow(options, app);
#pragma once

#include <functional>
#include <memory>

#include "platform/Assets.hpp"
#include "platform/Log.hpp"
#include "platform/SceneShortcuts.hpp"
#include "platform/glfw/WindowGame.hpp"

namespace korvana {

struct WindowApp {
    AssetCatalog& assets;
    Log& log;
    // Makes and loads the game on the window's devices; null (having logged why) gives up.
    std::function<std::unique_ptr<WindowGame>(const WindowDevices& devices)> start;
    ShortcutTargets shortcuts;
};

// 0 when the window was closed or the game quit (or the test screenshot was written), 1 when
// the window, the renderer or the game could not start, 128 + the signal after a quit signal.
int RunDesktopWindow(const WindowOptions& options, WindowApp& app);

}  // namespace korvana
