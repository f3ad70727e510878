/*
 * Chooses the save path from the command line and opens the matching store, with an empty path
 * standing for the store in memory.
 */
#include "app/ProfileStore.hpp"

#include <cstdlib>

#include "platform/MemoryPreferencesStore.hpp"
#include "platform/store/SqlitePreferencesStore.hpp"

namespace korvana {

std::filesystem::path SavePath(const CommandLine& options) {
    // Tested first, so --memory-save wins when --save is given as well.
    if (options.memorySave)
        return {};
    if (!options.save.empty())
        return options.save;
    return SqlitePreferencesStore::DefaultSavePath(std::getenv);
}

std::unique_ptr<PreferencesStore> OpenProfileStore(const CommandLine& options, Log& log) {
    std::filesystem::path path = SavePath(options);
    if (path.empty())
        return std::make_unique<MemoryPreferencesStore>();
    return SqlitePreferencesStore::Open(path, log);
}

}  // namespace korvana
