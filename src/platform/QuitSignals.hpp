// Ctrl+C (SIGINT) and SIGTERM as a request to quit in order. The handler only notes which
// signal came; the frame loops and the script driver see it, stop, and the game saves its
// profile on the way out, as it does when the window is closed. The note is process-wide,
// the one thing that is: a signal is sent to the process, not to one game.
#pragma once

namespace korvana {

// Installs the handlers. Without SA_RESTART, so that a driver waiting for its next script
// line stops waiting too.
void CatchQuitSignals();
// The signal that asked to quit, or 0 while none has.
int QuitSignal();
// What the process exits with after a quit by signal, as a shell reports a signal: 128 + it.
int QuitSignalStatus();

}  // namespace korvana
