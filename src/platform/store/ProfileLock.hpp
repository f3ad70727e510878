// One profile, one game: a second game on the same save file would keep its own copy of the
// coins and purchases in memory, and whichever quit last would overwrite the other's. The
// lock is a file beside the save ("<save>.lock") held with flock for the life of the game;
// the system lets go of it when the process ends, however it ends, so a crash leaves no
// stale lock behind.
#pragma once

#include <filesystem>
#include <string>

namespace korvana {

class ProfileLock {
  public:
    enum class Outcome { Held, InUse, Unavailable };

    ProfileLock() = default;
    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
    ~ProfileLock();

    // Held: this game has it. InUse: another game holds it. Unavailable: no lock file can be
    // made there (a read-only folder); `problem` says why.
    static Outcome Take(const std::filesystem::path& save, ProfileLock& lock, std::string& problem);

  private:
    explicit ProfileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace korvana
