/*
 * Replaces the running process with the window executable from the same folder, so control comes
 * back only on failure, which ends in a message and status 1.
 */
#include "app/WindowProgram.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/ProgramFolder.hpp"

namespace korvana {

int RunWindowProgram(char** argv) {
    std::error_code error;
    const std::filesystem::path program = ProgramFolder(error) / "korvana-window";
    std::string why;
    if (error) {
        why = "cannot tell where korvana is: " + error.message();
    } else {
        // On success nothing below runs: the new program keeps this process id and receives argv
        // unchanged.
        execv(program.c_str(), argv);
        why = program.string() + ": " + std::strerror(errno);
    }
    std::fprintf(stderr,
                 "korvana: no window without korvana-window beside korvana (%s); it is built "
                 "with korvana (scripts/play.sh builds both). Try --headless.\n",
                 why.c_str());
    return 1;
}

}  // namespace korvana
