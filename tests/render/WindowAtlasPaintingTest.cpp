// Where the window keeps its painted atlas, and that the key follows the executable.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/native/WindowAtlasPainting.hpp"
#include "platform/store/ScratchFolder.hpp"

namespace korvana {
namespace {

// Checks which cache file the window picks for its atlas and when the build key changes. The
// environment comes in as a lookup function and the executable as a scratch file, so neither the
// machine's own variables nor a real build matter.
TEST(WindowAtlasPainting, KeepsTheAtlasInTheUsersCacheFolder) {
    testing::ScratchFolder folder;
    const std::filesystem::path exe = folder.Path() / "korvana";
    std::ofstream(exe) << "a build";
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::filesystem::path expected;  // empty: no cache
    };
    const Case cases[] = {
        {"cache home", {{"XDG_CACHE_HOME", "/c"}, {"HOME", "/h"}}, "/c/korvana/atlas.bin"},
        {"relative cache home is ignored",
         {{"XDG_CACHE_HOME", "c"}, {"HOME", "/h"}},
         "/h/.cache/korvana/atlas.bin"},
        {"home only", {{"HOME", "/h"}}, "/h/.cache/korvana/atlas.bin"},
        {"neither", {}, ""},
    };
    for (const Case& c : cases) {
        // Answers as getenv does, with nullptr for an unset name. The pointer leads into the
        // case's own map, which outlives the call.
        auto lookup = [&c](const char* name) -> const char* {
            auto found = c.env.find(name);
            return found == c.env.end() ? nullptr : found->second.c_str();
        };
        AtlasPainting painting = WindowAtlasPainting(lookup, exe);
        EXPECT_EQ(painting.cacheFile, c.expected) << c.name;
        EXPECT_GE(painting.threads, 1) << c.name;
    }
}

TEST(WindowAtlasPainting, ANewBuildHasANewKeyAndNoExecutableNoCache) {
    testing::ScratchFolder folder;
    const std::filesystem::path exe = folder.Path() / "korvana";
    auto env = [](const char* name) -> const char* {
        return std::string(name) == "HOME" ? "/h" : nullptr;
    };
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // key is taken.
    std::ofstream(exe) << "a build";
    const std::string first = WindowAtlasPainting(env, exe).buildKey;
    EXPECT_EQ(WindowAtlasPainting(env, exe).buildKey, first);
    // Opening truncates the file, so the new content replaces the old and differs in length too.
    std::ofstream(exe) << "another, longer build";
    EXPECT_NE(WindowAtlasPainting(env, exe).buildKey, first);
    // An executable that cannot be found yields no cache file, even though HOME would offer a
    // folder.
    EXPECT_TRUE(WindowAtlasPainting(env, folder.Path() / "missing").cacheFile.empty());
}

}  // namespace
}  // namespace korvana
