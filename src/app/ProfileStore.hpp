// The preferences store the command line asks for: memory with --memory-save, else the
// SQLite save file at --save FILE or its default place. The headless runner and the window
// open the profile the same way.
#pragma once

#include <filesystem>
#include <memory>

#include "app/CommandLine.hpp"
#include "platform/Log.hpp"
#include "platform/PreferencesStore.hpp"

namespace korvana {

// Empty with --memory-save.
std::filesystem::path SavePath(const CommandLine& options);
std::unique_ptr<PreferencesStore> OpenProfileStore(const CommandLine& options, Log& log);

}  // namespace korvana
