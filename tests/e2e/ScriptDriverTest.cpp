// The driver run two ways, headless and between a window's frames: the same lines run the
// same commands and a bad line stops both with the same report.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptDriver.hpp"
#include "support/TestGame.hpp"

namespace korvana::testing {
namespace {

// Feeds script lines to a ScriptDriver attached to a headless TestGame, then checks the status
// returned, the state left in the game and the report on stderr. A test hands over one line with
// its number through ExecuteLine, a whole stream through Run, or a stream through RunBetweenFrames
// followed by Tick until that returns false. Dumps are read back from the out stream, while
// complaints about bad lines are captured from stderr.
constexpr const char* kScene = R"({"objects": [{"name": "Marker"}]})";

struct ScriptDriverTest : ::testing::Test {
    TestGame game{kScene};
    std::ostringstream out;
    // Stands last because its initialiser uses game and out: members are built in the order they
    // are declared and destroyed in reverse.
    ScriptDriver driver{game.GetGame(), game.log, game.services.calls, TestGame::kDt, out};
};

TEST_F(ScriptDriverTest, ALineReportsItsStatus) {
    struct Case {
        const char* line;
        int status;
    };
    // Status 0 covers commands that ran and blank lines, 2 a line that is refused (bad JSON, not
    // an object, an unknown command, a bad value), and 3 an "until" whose log text has not come
    // within its 0.1 s.
    for (const Case& c :
         {Case{"", 0}, Case{"  \t", 0}, Case{"{\"frames\": 2}", 0}, Case{"{\"frames\": -1}", 2},
          Case{"{\"jump\": 1}", 2}, Case{"[1, 2]", 2}, Case{"frames 3", 2},
          Case{"{\"path\": \"Marker\"}", 2}, Case{"{\"frames\": \"many\"}", 2},
          Case{"{\"until\": {\"log\": \"Never\", \"seconds\": 0.1}}", 3}}) {
        EXPECT_EQ(driver.ExecuteLine(c.line, 1), c.status) << c.line;
    }
}

TEST_F(ScriptDriverTest, PlacesAnObjectByPath) {
    ASSERT_EQ(driver.ExecuteLine(R"({"place": {"path": "Marker", "position": [3, -2]}})", 1), 0);
    Vec3 at = game.Object("Marker").transform().Position();
    EXPECT_FLOAT_EQ(at.x, 3);
    EXPECT_FLOAT_EQ(at.y, -2);
}

TEST_F(ScriptDriverTest, BetweenFramesEachFrameIsOneTickAndABadLineStopsLikeHeadless) {
    const std::string script = "{\"frames\": 3}\n\n{\"jump\": 1}\n{\"frames\": 5}\n";

    std::istringstream headless(script);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(driver.Run(headless), 2);
    std::string headlessReport = ::testing::internal::GetCapturedStderr();

    // A second driver on the same game: the first has already run its three frames and stopped,
    // and just the reports and the tick count are compared.
    ScriptDriver windowed(game.GetGame(), game.log, game.services.calls, TestGame::kDt, out);
    std::istringstream lines(script);
    windowed.RunBetweenFrames(lines);
    ::testing::internal::CaptureStderr();
    int ticks = 0;
    // Three calls return true for the three frames; the call that meets the bad line returns false
    // and is not counted. The report is written during these calls, so the capture has to surround
    // the loop.
    while (windowed.Tick())
        ++ticks;
    std::string windowReport = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(ticks, 3);  // the frames after the bad line never run
    EXPECT_NE(headlessReport.find("script line 3: unknown command \"jump\""), std::string::npos)
        << headlessReport;
    EXPECT_EQ(windowReport, headlessReport);
    // A stopped driver stays stopped when it is ticked again.
    EXPECT_FALSE(windowed.Tick());
}

// The driver's view of the profile and of whole objects, on a small interface: a shop panel
// with its backing, under a folded-away parent.
struct ScriptDriverObjectsTest : ::testing::Test {
    TestGame game{R"({"objects": [
        {"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Folded", "active": false, "children": [
                {"name": "Shop", "position": [40, 8], "components": [
                    {"type": "UiRect", "size": [300, 200]}, {"type": "Image", "sprite": "white"},
                    {"type": "Image", "sprite": "white", "raycastTarget": true}]}]}]}]})"};
    std::ostringstream out;
    ScriptDriver driver{game.GetGame(), game.log, game.services.calls, TestGame::kDt, out};

    // Needs output that ends in a newline, since pop_back on an empty string is undefined. With a
    // single line rfind gives npos, and npos + 1 wraps to 0, so the whole text is parsed.
    Json LastLine() {
        std::string text = out.str();
        text.pop_back();
        return Json::parse(text.substr(text.rfind('\n') + 1));
    }
};

TEST_F(ScriptDriverObjectsTest, SetsAProfileFieldInMemoryOnly) {
    // Loaded before the set, so the 3 replaces a loaded balance while the store must go on holding
    // 1500.
    game.Profile().LoadData();
    ASSERT_EQ(driver.ExecuteLine(
                  R"({"set": {"type": "SaveManager", "field": "coinAmmount", "value": 3}})", 1),
              0);
    EXPECT_EQ(game.Profile().coinAmmount, 3);
    EXPECT_EQ(game.store.DurableInt("Coin ammount"), 1500) << "saving is the game's business";
    ASSERT_EQ(driver.ExecuteLine(R"({"dump": "SaveManager"})", 2), 0);
    EXPECT_EQ(LastLine()["fields"]["coinAmmount"], 3);

    ::testing::internal::CaptureStderr();
    // Refused in turn for an unknown field, a string where a number belongs and a null; the
    // balance of 3 must survive all three.
    for (const char* bad : {R"({"set": {"type": "SaveManager", "field": "coins", "value": 3}})",
                            R"({"set": {"type": "SaveManager", "field": "shield", "value": "a"}})",
                            R"({"set": {"type": "SaveManager", "field": "missionID",
                                "value": null}})"}) {
        EXPECT_EQ(driver.ExecuteLine(bad, 3), 2) << bad;
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(game.Profile().coinAmmount, 3);
}

TEST_F(ScriptDriverObjectsTest, DumpsAWholeObjectByPath) {
    // An empty type with a path dumps the object itself: its own state plus an entry for each
    // component under its type name, a second one of the same type being numbered, as in "Image
    // 2".
    ASSERT_EQ(driver.ExecuteLine(R"({"dump": "", "path": "UI/Folded/Shop"})", 1), 0);
    Json fields = LastLine()["fields"];
    // Shop is active itself but sits under the inactive Folded, so the two flags differ.
    EXPECT_EQ(fields["activeSelf"], true);
    EXPECT_EQ(fields["activeInHierarchy"], false);
    EXPECT_EQ(fields["position"], Json::array({40, 8, 0}));
    EXPECT_EQ(fields["UiRect"]["size"], Json::array({300, 200}));
    EXPECT_EQ(fields["Image"]["raycastTarget"], false);
    EXPECT_EQ(fields["Image 2"]["raycastTarget"], true) << fields.dump();

    ::testing::internal::CaptureStderr();
    // Without a type there is nothing to look up but the path, so leaving it out is an error, as
    // is a path that leads nowhere.
    EXPECT_EQ(driver.ExecuteLine(R"({"dump": ""})", 2), 2);
    EXPECT_EQ(driver.ExecuteLine(R"({"dump": "", "path": "UI/Nowhere"})", 3), 2);
    std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("needs the object's \"path\""), std::string::npos) << report;
    EXPECT_NE(report.find("no object at \"UI/Nowhere\""), std::string::npos) << report;
}

}  // namespace
}  // namespace korvana::testing
