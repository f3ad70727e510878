/*
 * Ties the lock to one open descriptor, which the destructor closes to let the lock go. A value of
 * -1 means nothing is held, and a move leaves it behind so that no descriptor is closed twice.
 */
#include "platform/store/ProfileLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace korvana {

ProfileLock::ProfileLock(ProfileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0)
        close(fd_);
}

ProfileLock::Outcome ProfileLock::Take(const std::filesystem::path& save, ProfileLock& lock,
                                       std::string& problem) {
    std::filesystem::path name = save;
    name += ".lock";
    // Close-on-exec keeps a program started by the game from inheriting the descriptor and holding
    // the lock after the game ends.
    const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = name.string() + ": " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK)
            return Outcome::InUse;
        problem = name.string() + ": " + std::strerror(error);
        return Outcome::Unavailable;
    }
    lock = ProfileLock(fd);
    return Outcome::Held;
}

}  // namespace korvana
