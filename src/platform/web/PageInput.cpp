/*
 * Browser touch, mouse and key events arrive at static handlers, which get their PageInput back
 * from the user data pointer and pass the event to the scene's input or the shortcuts. Positions
 * go through the canvas's mapping first, and touch identifiers through the slots that give each
 * finger a pointer. Presses ask the readiness check first; releases skip it and rely on the slots
 * or the mouse flag to drop those whose press was never taken.
 */
#include "platform/web/PageInput.hpp"

#include <cstring>
#include <utility>

#include "platform/web/BrowserAudio.hpp"

namespace korvana {

namespace {

constexpr int kMousePointer = 0;
constexpr unsigned short kLeftButton = 0;
// Keys, and the release of a mouse press, count wherever on the page they happen.
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

}  // namespace

// The canvas, scene and shortcuts are held by reference, so they must outlive this object.
// Listening starts last, when the members the handlers use are set.
PageInput::PageInput(const PageCanvas& canvas, Scene& scene, SceneShortcuts& shortcuts,
                     std::function<bool()> ready, std::function<void()> tooEarly)
    : canvas_(canvas),
      scene_(scene),
      shortcuts_(shortcuts),
      ready_(std::move(ready)),
      tooEarly_(std::move(tooEarly)) {
    Listen(true);
}

PageInput::~PageInput() {
    Listen(false);
}

// A null callback removes the handler, so both directions must name the same targets. The
// destructor depends on this: a handler left behind would be called with a dead object.
void PageInput::Listen(bool on) {
    const char* target = PageCanvas::kSelector;
    void* self = on ? this : nullptr;
    emscripten_set_touchstart_callback(target, self, true, on ? OnTouch : nullptr);
    emscripten_set_touchend_callback(target, self, true, on ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(target, self, true, on ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(target, self, true, on ? OnTouch : nullptr);
    emscripten_set_mousedown_callback(target, self, true, on ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(kWindow, self, true, on ? OnMouse : nullptr);
    emscripten_set_keydown_callback(kWindow, self, true, on ? OnKey : nullptr);
    emscripten_set_keyup_callback(kWindow, self, true, on ? OnKey : nullptr);
}

bool PageInput::MayPress() {
    if (ready_())
        return true;
    tooEarly_();
    return false;
}

EM_BOOL PageInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& self = *static_cast<PageInput*>(data);
    // Moves matter to no one, but taking them keeps the page from scrolling under the finger.
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
        return EM_TRUE;
    Input& input = self.scene_.GetInput();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event also lists fingers that are merely resting on the glass; only the changed ones
        // began or ended here.
        if (!touch.isChanged)
            continue;
        Vec2 at = self.canvas_.ToFramebuffer(static_cast<double>(touch.clientX),
                                             static_cast<double>(touch.clientY));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // Leaving the loop gives one notice per event, however many fingers landed. They take
            // no slot, so their later ends find -1 and are dropped.
            if (!self.MayPress())
                break;
            // With none held, finger 57 gets pointer 1 and finger 58 pointer 2; once 57 lifts, the
            // next finger gets 1 again. A tenth finger at once gets -1 and is ignored.
            if (int pointer = self.touches_.Begin(touch.identifier); pointer >= 0)
                input.PointerDown(pointer, at);
        } else if (int pointer = self.touches_.End(touch.identifier); pointer >= 0) {
            if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
                input.PointerCancel(pointer);
            else
                input.PointerUp(pointer, at);
        }
    }
    // A touch end is a gesture the browser lets start sound from; a touch start is not.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND)
        ResumeBrowserAudio();
    // Taken: no emulated mouse events, no scrolling, no zoom.
    return EM_TRUE;
}

EM_BOOL PageInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& self = *static_cast<PageInput*>(data);
    if (event->button != kLeftButton)
        return EM_FALSE;
    Vec2 at = self.canvas_.ToFramebuffer(static_cast<double>(event->clientX),
                                         static_cast<double>(event->clientY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        ResumeBrowserAudio();
        if (!self.MayPress())
            return EM_TRUE;
        self.mouseDown_ = true;
        self.scene_.GetInput().PointerDown(kMousePointer, at);
        return EM_TRUE;
    }
    // The release is heard on the whole window, so one whose press missed the canvas or was
    // refused is left to the page.
    if (!self.mouseDown_)
        return EM_FALSE;
    self.mouseDown_ = false;
    self.scene_.GetInput().PointerUp(kMousePointer, at);
    return EM_TRUE;
}

EM_BOOL PageInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    auto& self = *static_cast<PageInput*>(data);
    bool pressed = type == EMSCRIPTEN_EVENT_KEYDOWN;
    bool space = std::strcmp(event->code, "Space") == 0;
    bool escape = std::strcmp(event->code, "Escape") == 0;
    if (!space && !escape)
        return EM_FALSE;
    ResumeBrowserAudio();
    // Auto-repeat is swallowed before the readiness check, so a held key gives one notice.
    // Releases pass even when not ready, so a held space bar can be let go.
    if (event->repeat || (pressed && !self.MayPress()))
        return EM_TRUE;
    if (space)
        self.shortcuts_.HoldInputArea(pressed);
    else if (pressed)
        self.shortcuts_.PressPause();
    return EM_TRUE;
}

}  // namespace korvana
