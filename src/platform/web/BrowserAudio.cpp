#include "platform/web/BrowserAudio.hpp"

#include <emscripten.h>

namespace korvana {

namespace {

// WebAudio keeps the page's context in Module.korvanaAudio; there is none when sound could
// not start.
// clang-format off
EM_JS(void, korvana_audio_running, (int running), {
    var context = Module.korvanaAudio && Module.korvanaAudio.context;
    if (!context)
        return;
    if (running && context.state != "running")
        context.resume();
    else if (!running && context.state == "running")
        context.suspend();
});
// clang-format on

}  // namespace

void ResumeBrowserAudio() {
    korvana_audio_running(1);
}

void SuspendBrowserAudio() {
    korvana_audio_running(0);
}

}  // namespace korvana
