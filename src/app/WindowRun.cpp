#include "app/WindowRun.hpp"

#include <cstdio>

namespace korvana {

int RunWindow(const CommandLine&) {
    std::fputs("korvana: this build has no window yet; try --headless\n", stderr);
    return 1;
}

}  // namespace korvana
