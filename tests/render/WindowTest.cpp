// The game's window binary end to end, under a virtual display (Xvfb) when the machine has
// one to offer: it starts, draws a frame through GL and writes it out as a PNG.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "app/VerifyReplay.hpp"
#include "flow/SaveManager.hpp"
#include "platform/gl/Atlas.hpp"
#include "platform/store/ScratchFolder.hpp"
#include "platform/store/SqlitePreferencesStore.hpp"
#include "support/CaseName.hpp"

namespace korvana::testing {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};

std::optional<Picture> ReadPng(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!pixels)
        return std::nullopt;
    Picture p{w, h, std::vector<unsigned char>(pixels, pixels + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(pixels);
    return p;
}

class WindowTest : public ::testing::Test {
  protected:
    // A virtual display of our own where xvfb-run exists, else the desktop's, else none.
    static std::optional<std::string> DisplayWrapper() {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") == 0)
            return std::string("xvfb-run -a -s \"-screen 0 2400x1200x24\" ");
        if (std::getenv("DISPLAY"))
            return std::string();
        return std::nullopt;
    }

    // Runs the binary with `args` plus a screenshot after `seconds`; the data and pictures
    // folders are the test's own, and the profile stays in memory.
    int Run(const std::string& args, double seconds) {
        std::string command =
            "env XDG_DATA_HOME=" + (folder.Path() / "data").string() +
            " XDG_PICTURES_DIR=" + (folder.Path() / "pictures").string() +
            " XDG_CACHE_HOME=" + (folder.Path() / "cache").string() +
            // Mesa's drivers keep memory to the end; their leaks are not the game's.
            " ASAN_OPTIONS=detect_leaks=0 " + *DisplayWrapper() + KORVANA_BINARY +
            (args.find("--save") == std::string::npos ? " --memory-save " : " ") + args +
            " --screenshot-after " + std::to_string(seconds) + " " + Screenshot().string() + " > " +
            (folder.Path() / "output.txt").string() + " 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const { return ReadBytes(folder.Path() / "output.txt"); }
    std::filesystem::path Screenshot() const { return folder.Path() / "frame.png"; }

    void SetUp() override {
        if (!DisplayWrapper())
            GTEST_SKIP() << "no display and no xvfb-run";
    }
    // When the window cannot open at all (no GL on this machine) there is nothing to look at.
    bool NoWindow() const {
        std::string output = Output();
        return output.find("window: no display") != std::string::npos ||
               output.find("window: cannot open") != std::string::npos;
    }

    ScratchFolder folder;
};

// Blue background; a red square left of centre, a half-transparent green one right of it; a
// yellow panel in the bottom right corner of the interface; white text across the top.
std::string KnownScene() {
    std::string white = kWhiteSpriteName;
    return R"({"objects": [
        {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5,
            "background": [0, 0, 1, 1]}]},
        {"name": "Red", "position": [-5, 0], "scale": [64, 64], "components": [
            {"type": "SpriteRenderer", "sprite": ")" +
           white + R"(", "color": [1, 0, 0, 1]}]},
        {"name": "Glass", "position": [5, 0], "scale": [64, 64], "components": [
            {"type": "SpriteRenderer", "sprite": ")" +
           white + R"(", "color": [0, 1, 0, 0.5]}]},
        {"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Corner", "components": [
                {"type": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                 "size": [200, 200]},
                {"type": "Image", "color": [1, 1, 0, 1]}]},
            {"name": "Title", "components": [
                {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                 "size": [0, 150]},
                {"type": "Text", "text": "KORVANA", "fontSize": 120, "color": [1, 1, 1, 1]}]}]}]})";
}

void ExpectColour(const Picture& p, int x, int y, int r, int g, int b) {
    const unsigned char* px = p.At(x, y);
    EXPECT_NEAR(px[0], r, 3) << "at " << x << "," << y;
    EXPECT_NEAR(px[1], g, 3) << "at " << x << "," << y;
    EXPECT_NEAR(px[2], b, 3) << "at " << x << "," << y;
}

TEST_F(WindowTest, AKnownSceneIsDrawnWhereItShouldBe) {
    std::ofstream(folder.Path() / "scene.json") << KnownScene();
    int code = Run("--size 400x200 --scene " + (folder.Path() / "scene.json").string(), 0.2);
    if (NoWindow())
        GTEST_SKIP() << Output();
    ASSERT_EQ(code, 0) << Output();
    std::optional<Picture> frame = ReadPng(Screenshot());
    ASSERT_TRUE(frame) << Output();
    ASSERT_EQ(frame->width, 400);
    ASSERT_EQ(frame->height, 200);
    // The view is 20 x 10 units: x = (world x / 10 + 1) * 200, rows from the top.
    ExpectColour(*frame, 100, 100, 255, 0, 0);
    ExpectColour(*frame, 300, 100, 0, 128, 128);  // half green over blue
    ExpectColour(*frame, 200, 150, 0, 0, 255);
    // The canvas is 720 units tall here: 200 units are 55.6 pixels.
    ExpectColour(*frame, 395, 195, 255, 255, 0);
    ExpectColour(*frame, 335, 195, 0, 0, 255);
    int white = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 400; ++x) {
            const unsigned char* px = frame->At(x, y);
            white += px[0] > 240 && px[1] > 240 && px[2] > 240;
        }
    }
    EXPECT_GT(white, 400) << "the title's letters";
    EXPECT_LT(white, 400 * 40 / 2) << "letters, not a white band";
}

// A picture, not a blank or a few flat colours.
void ExpectAScene(const Picture& frame) {
    std::map<uint32_t, int> colours;
    for (size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
        uint32_t c = frame.rgba[i] << 16 | frame.rgba[i + 1] << 8 | frame.rgba[i + 2];
        ++colours[c];
    }
    int commonest = 0;
    for (const auto& [colour, count] : colours)
        commonest = std::max(commonest, count);
    EXPECT_GT(colours.size(), 500u) << "a picture, not a few flat colours";
    EXPECT_LT(commonest, frame.width * frame.height / 4) << "no colour covers a quarter";
}

// Screens of the shipped game, reached through a script of real input; each picture is kept
// next to the test binary for people to look at.
struct ShippedScreen {
    const char* name;
    const char* script;
    double seconds;
};

class ShippedScreenTest : public WindowTest, public ::testing::WithParamInterface<ShippedScreen> {};

TEST_P(ShippedScreenTest, IsDrawnInFull) {
    const ShippedScreen& screen = GetParam();
    std::ofstream(folder.Path() / "script.jsonl") << screen.script;
    int code =
        Run("--size 640x360 --script " + (folder.Path() / "script.jsonl").string(), screen.seconds);
    if (NoWindow())
        GTEST_SKIP() << Output();
    ASSERT_EQ(code, 0) << Output();
    std::optional<Picture> frame = ReadPng(Screenshot());
    ASSERT_TRUE(frame) << Output();
    ExpectAScene(*frame);
    auto kept = std::filesystem::path(KORVANA_BINARY).parent_path() / "render-artifacts";
    std::filesystem::create_directories(kept);
    std::filesystem::copy_file(Screenshot(), kept / (std::string(screen.name) + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShippedScreenTest,
    ::testing::Values(
        ShippedScreen{"home", "", 1.5},
        ShippedScreen{"run",
                      "{\"frames\": 10}\n{\"tap\": \"GUIManager.PlayTrigger\"}\n"
                      "{\"frames\": 30}\n{\"pointer\": \"down\"}\n",
                      3.5},
        ShippedScreen{"shop", "{\"frames\": 10}\n{\"tap\": \"GUIManager.ToggleShopMenu\"}\n", 1.5}),
    CaseName());

TEST_F(WindowTest, ARunPlayedInTheWindowIsKeptInTheSaveFile) {
    std::filesystem::path save = folder.Path() / "profile.sqlite";
    // Hold on to the top of the band until something there ends the run, then let the
    // finish screen store it.
    std::ofstream(folder.Path() / "script.jsonl")
        << "{\"frames\": 10}\n{\"tap\": \"GUIManager.PlayTrigger\"}\n{\"pointer\": \"down\"}\n";
    int code = Run("--size 320x180 --save " + save.string() + " --script " +
                       (folder.Path() / "script.jsonl").string(),
                   40);
    if (NoWindow())
        GTEST_SKIP() << Output();
    ASSERT_EQ(code, 0) << Output();
    RecordingLog log;
    auto store = SqlitePreferencesStore::Open(save, log);
    EXPECT_GT(store->GetInt("Best Distance"), 0) << Output();
    EXPECT_TRUE(store->HasKey("Missions"));
    // The window recorded the run as it was played, at the window's own frame times; played
    // back headless, it lands on the same distance.
    const ReplayVerdict replayed =
        VerifyReplay(ReadBytes(folder.Path() / "last-run.replay.json"), {});
    EXPECT_TRUE(replayed.valid) << replayed.error;
    EXPECT_EQ(replayed.distance, store->GetInt("Best Distance"));
    EXPECT_GE(replayed.crashFrame, 0);
}

struct WindowEnding {
    const char* name;
    const char* script;  // after a shield is set in the profile (in memory)
    double screenshotAfter;
    int status;
};

class WindowEndingTest : public WindowTest, public ::testing::WithParamInterface<WindowEnding> {};

// However the window ends in order, what the profile holds is in the save file: the shield
// never saved by anyone, and the mission slots of a first launch that are written unflushed.
TEST_P(WindowEndingTest, KeepsEverythingTheProfileHolds) {
    const WindowEnding& e = GetParam();
    std::filesystem::path save = folder.Path() / "profile.sqlite";
    std::ofstream(folder.Path() / "script.jsonl")
        << "{\"set\": {\"type\": \"SaveManager\", \"field\": \"shield\", \"value\": 3}}\n"
        << e.script;
    int code = Run("--size 320x180 --save " + save.string() + " --script " +
                       (folder.Path() / "script.jsonl").string(),
                   e.screenshotAfter);
    if (NoWindow())
        GTEST_SKIP() << Output();
    EXPECT_EQ(code, e.status) << Output();
    RecordingLog log;
    auto store = SqlitePreferencesStore::Open(save, log);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Shield"), 3) << Output();
    EXPECT_EQ(store->GetInt("Mission3"), 2);
}

INSTANTIATE_TEST_SUITE_P(Ends, WindowEndingTest,
                         ::testing::Values(
                             // The test's screenshot closes the window as its close button does.
                             WindowEnding{"Closed", "{\"frames\": 5}\n", 1, 0},
                             WindowEnding{
                                 "QuitButton",
                                 "{\"frames\": 5}\n{\"tap\": \"GUIManager.ChangeTopMenuState\"}\n"
                                 "{\"frames\": 30}\n{\"tap\": \"GUIManager.QuitGame\"}\n",
                                 600, 0}),
                         CaseName());
// The moments a player should feel, at a 16:9 and a 19.5:9 screen, kept as pictures for
// people to look at (render-artifacts/moments/). Some need a profile: a stock of revives, a
// best distance for the post. The crash is found by time: hands off, the first obstacle low
// enough ends the run, a little later where the wider screen starts the world further out.
struct Moment {
    const char* name;
    const char* script;
    double seconds;
    double secondsWide;  // at 2340x1080
    std::map<std::string, int> profile;
    // Seconds of play take long under the sanitizers and a software renderer; these run
    // when KORVANA_MOMENTS=all asks for them, the quick ones always.
    bool long_ = false;
};

constexpr const char* kPlay = "{\"frames\": 10}\n{\"tap\": \"GUIManager.PlayTrigger\"}\n";

const Moment kMoments[] = {
    {"home_menu", "{\"frames\": 10}\n{\"tap\": \"GUIManager.ChangeTopMenuState\"}\n", 1.5, 1.5, {}},
    {"shop", "{\"frames\": 10}\n{\"tap\": \"GUIManager.ToggleShopMenu\"}\n", 1.5, 1.5, {}},
    {"leaderboard",
     "{\"frames\": 10}\n{\"tap\": \"GUIManager.ShowLeaderboardUI\"}\n{\"frames\": 10}\n"
     "{\"tap\": \"GUIManager.ShowLeaderboardUI\"}\n",
     1.5,
     1.5,
     {}},
    {"share_note", "{\"frames\": 10}\n{\"tap\": \"GUIManager.OneStepSharing\"}\n", 1.5, 1.5, {}},
    {"best_post", kPlay, 4.6, 4.6, {{"Best Distance", 60}}, true},
    {"crash", kPlay, 6.95, 7.25, {}, true},
    {"revive_offer", kPlay, 11.0, 11.5, {{"Revive", 1}}, true},
    {"finish_new_best", kPlay, 12.5, 13, {}, true},
};

class MomentTest : public WindowTest,
                   public ::testing::WithParamInterface<std::tuple<Moment, const char*>> {};

TEST_P(MomentTest, IsKeptAsAPicture) {
    const auto& [moment, size] = GetParam();
    const char* which = std::getenv("KORVANA_MOMENTS");
    if (moment.long_ && !(which && std::string(which) == "all"))
        GTEST_SKIP() << "seconds of play: KORVANA_MOMENTS=all takes this picture";
    const bool wide = std::string(size) == "2340x1080";
    std::filesystem::path save = folder.Path() / "profile.sqlite";
    {
        RecordingLog log;
        auto store = SqlitePreferencesStore::Open(save, log);
        ASSERT_TRUE(store);
        SaveManager(*store).SaveData();
        for (const auto& [key, value] : moment.profile)
            store->SetInt(key, value);
        store->Flush();
    }
    std::ofstream(folder.Path() / "script.jsonl") << moment.script;
    int code = Run(std::string("--size ") + size + " --save " + save.string() + " --script " +
                       (folder.Path() / "script.jsonl").string(),
                   wide ? moment.secondsWide : moment.seconds);
    if (NoWindow())
        GTEST_SKIP() << Output();
    ASSERT_EQ(code, 0) << Output();
    std::optional<Picture> frame = ReadPng(Screenshot());
    ASSERT_TRUE(frame) << Output();
    EXPECT_EQ(std::to_string(frame->width) + "x" + std::to_string(frame->height), size);
    ExpectAScene(*frame);
    auto kept =
        std::filesystem::path(KORVANA_BINARY).parent_path() / "render-artifacts" / "moments";
    std::filesystem::create_directories(kept);
    std::filesystem::copy_file(Screenshot(),
                               kept / (std::string(moment.name) + "_" + size + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
}

INSTANTIATE_TEST_SUITE_P(
    Feel, MomentTest,
    ::testing::Combine(::testing::ValuesIn(kMoments), ::testing::Values("1280x720", "2340x1080")),
    [](const auto& info) {
        std::string name = std::get<0>(info.param).name;
        return name + "_" + (std::string(std::get<1>(info.param)) == "1280x720" ? "16x9" : "19x9");
    });

}  // namespace
}  // namespace korvana::testing
