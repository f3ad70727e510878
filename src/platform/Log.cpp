/*
 * Keeps log lines in the order written, with a cursor that parts those already taken from newer
 * ones; a separate wrapper prints each line to stderr before passing it on.
 */
#include "platform/Log.hpp"

#include <algorithm>
#include <cstdio>

namespace korvana {

void RecordingLog::Write(std::string_view line) {
    lines_.emplace_back(line);
    if (echo_) {
        // A view need not be null-terminated, so its length bounds the print.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

void StderrEchoLog::Write(std::string_view line) {
    std::fprintf(stderr, "korvana: %.*s\n", static_cast<int>(line.size()), line.data());
    next_.Write(line);
}

std::vector<std::string> RecordingLog::TakeNew() {
    std::vector<std::string> out(lines_.begin() + static_cast<long>(taken_), lines_.end());
    taken_ = lines_.size();
    return out;
}

bool RecordingLog::Contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace korvana
