/*
 * Sends log lines to the browser's console by pointer and length, since a string_view need not end
 * in a null.
 */
#include "platform/web/ConsoleLog.hpp"

#include <emscripten.h>

namespace korvana {

namespace {

// clang-format off
EM_JS(void, korvana_console_line, (const char* text, int length), {
    console.log(UTF8ToString(text, length));
});
// clang-format on

}  // namespace

void ConsoleLog::Write(std::string_view line) {
    korvana_console_line(line.data(), static_cast<int>(line.size()));
}

}  // namespace korvana
