/*
 * The handler only stores the signal number in a sig_atomic_t, which ordinary code may read at any
 * time.
 */
#include "platform/QuitSignals.hpp"

#include <signal.h>

#include <csignal>

namespace korvana {
namespace {

volatile std::sig_atomic_t caught = 0;

void NoteQuitSignal(int signal) {
    caught = signal;
}

}  // namespace

void CatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int QuitSignal() {
    return caught;
}

int QuitSignalStatus() {
    // SIGINT (2) gives 130, SIGTERM (15) gives 143.
    return 128 + caught;
}

}  // namespace korvana
