/*
 * Settles the thread count first, then the cache's file and key, returning early with what is set
 * so far when a step fails. The file and the key are set together at the very end, so an early
 * return carries neither.
 */
#include "platform/native/WindowAtlasPainting.hpp"

#include <algorithm>
#include <string>
#include <system_error>
#include <thread>

namespace korvana {

AtlasPainting WindowAtlasPainting(const EnvironmentLookup& env,
                                  const std::filesystem::path& executable) {
    AtlasPainting painting;
    // hardware_concurrency may return 0 when the count is unknown; there is then still one thread.
    painting.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::error_code error;
    const std::filesystem::path built = std::filesystem::canonical(executable, error);
    if (error)
        return painting;
    const auto size = std::filesystem::file_size(built, error);
    if (error)
        return painting;
    const auto written = std::filesystem::last_write_time(built, error);
    if (error)
        return painting;
    std::filesystem::path folder;
    // XDG says a relative cache home is invalid and must be ignored.
    if (const char* cache = env("XDG_CACHE_HOME");
        cache && std::filesystem::path(cache).is_absolute())
        folder = cache;
    else if (const char* home = env("HOME"); home && *home)
        folder = std::filesystem::path(home) / ".cache";
    else
        return painting;
    painting.cacheFile = folder / "korvana" / "atlas.bin";
    // The resolved path, size and write time together: an executable rebuilt in place gets a new
    // key by its time, even at the same size.
    painting.buildKey = built.string() + " " + std::to_string(size) + " " +
                        std::to_string(written.time_since_epoch().count());
    return painting;
}

}  // namespace korvana
