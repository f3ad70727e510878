// `korvana` with no --headless: korvana maps no window library, so it hands the game over to
// korvana-window, built beside it, which is the same program with the window in it.
#pragma once

namespace korvana {

// Replaces this process with korvana-window from korvana's own folder (symbolic links
// followed, no search path), passing `argv` on. Returns only when that fails, with a message.
int RunWindowProgram(char** argv);

}  // namespace korvana
