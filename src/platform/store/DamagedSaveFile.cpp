/*
 * Finds a free name beside the save, then renames the save and its journals to it. The search
 * comes first because a rename on POSIX silently replaces a file already there. Only the save's
 * own rename decides success.
 */
#include "platform/store/DamagedSaveFile.hpp"

#include <array>
#include <string>

namespace korvana {
namespace {

constexpr std::array kJournalSuffixes = {"-journal", "-wal", "-shm"};
// Far more copies than a player will ever pile up; a bound keeps a broken folder from
// looping forever.
constexpr int kMaxCopies = 1000;

std::string Stamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

// Appends to the text of the name, where `/` would add a folder level: "profile.sqlite" becomes
// "profile.sqlite-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

// Looks at links themselves, so a dangling one counts as taken. A leftover journal also rules a
// name out, or it would end up beside the wrong database.
bool Taken(const std::filesystem::path& aside) {
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(aside, ignored)))
        return true;
    for (const char* suffix : kJournalSuffixes) {
        if (std::filesystem::exists(
                std::filesystem::symlink_status(WithSuffix(aside, suffix), ignored))) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::filesystem::path KeepDamagedSaveFile(const std::filesystem::path& file, std::time_t now,
                                          std::error_code& error) {
    const std::string base = ".damaged-" + Stamp(now);
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        const std::filesystem::path aside =
            WithSuffix(file, copy == 1 ? base : base + "-" + std::to_string(copy));
        if (Taken(aside))
            continue;
        // The save goes first: if this fails, the journals are still in place beside it.
        std::filesystem::rename(file, aside, error);
        if (error)
            return {};
        for (const char* suffix : kJournalSuffixes) {
            std::error_code missing;  // most files have no journal beside them
            std::filesystem::rename(WithSuffix(file, suffix), WithSuffix(aside, suffix), missing);
        }
        return aside;
    }
    // No rename has run by now, so the error must be set by hand.
    error = std::make_error_code(std::errc::file_exists);
    return {};
}

}  // namespace korvana
