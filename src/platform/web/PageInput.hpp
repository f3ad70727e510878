// The page's events, turned into the game's: every finger on the canvas is a pointer of its
// own from touch start to touch end (what two fingers do is the game's business); the left
// mouse button is pointer 0; the space bar holds the input area and Escape presses pause,
// through the same shortcuts as the desktop window. Any of these gestures also lets the
// sound start (browsers keep it silent until the player touches the page). GLFW's own
// touches-as-mouse events go nowhere (no GLFW mouse callback is set), so each finger reaches
// the game once.
//
// Until the game is ready (all its art painted and its sound made) a press, of a finger, the
// mouse or a key, goes no further: the page says that the game is still getting ready. What
// ends a press always goes through, and ends nothing that never began.
#pragma once

#include <emscripten/html5.h>

#include <functional>

#include "platform/Scene.hpp"
#include "platform/SceneShortcuts.hpp"
#include "platform/web/PageCanvas.hpp"
#include "platform/web/TouchSlots.hpp"

namespace korvana {

class PageInput {
  public:
    PageInput(const PageCanvas& canvas, Scene& scene, SceneShortcuts& shortcuts,
              std::function<bool()> ready, std::function<void()> tooEarly);
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

  private:
    // Registers the page's event handlers, or removes them.
    void Listen(bool on);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    // False (having said why) when a press comes before the game is ready.
    bool MayPress();

    const PageCanvas& canvas_;
    Scene& scene_;
    SceneShortcuts& shortcuts_;
    std::function<bool()> ready_;
    std::function<void()> tooEarly_;
    TouchSlots touches_;
    bool mouseDown_ = false;
};

}  // namespace korvana
