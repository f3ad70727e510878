// Save file bytes: opened, loaded, saved and opened again. Whatever the bytes, nothing
// aborts; a file judged damaged is kept aside exactly as it was; a file kept in use reads
// back what was saved into it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "flow/SaveManager.hpp"
#include "platform/Saturating.hpp"
#include "platform/store/SqlitePreferencesStore.hpp"

namespace {

// In memory where the system offers it: every save flushes to disk, which would make the
// disk, not the store, what a run measures. Removed when the process ends.
struct ScratchFolder {
    ScratchFolder() {
        std::error_code none;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", none)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "korvana-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

std::filesystem::path Folder() {
    static const ScratchFolder folder;
    return folder.path;
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "save file fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korvana;
    const std::filesystem::path folder = Folder();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove(entry.path());
    const std::filesystem::path file = folder / "profile.sqlite";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;

    RecordingLog log;
    int coins = 0;
    bool kept = false;
    {
        auto store = SqlitePreferencesStore::Open(file, log);
        SaveManager profile(*store);
        profile.LoadData();
        profile.LoadMissionData();
        profile.coinAmmount = SaturatingAdd(profile.coinAmmount, 1);
        profile.SaveMissionData();
        profile.SaveData();
        coins = profile.coinAmmount;
        kept = store->KeepsProgress();
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool aside = name.find(".damaged-") != std::string::npos;
        if (aside && name.find("-journal") == std::string::npos && Bytes(entry.path()) != bytes)
            Broken("the damaged file kept aside is not the player's bytes");
    }

    auto again = SqlitePreferencesStore::Open(file, log);
    SaveManager reread(*again);
    reread.LoadData();
    if (kept && reread.coinAmmount != coins)
        Broken("a saved balance did not read back");
    return 0;
}
