// The local stand-ins for the mobile services, as a player meets them on screen.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <optional>

#include "platform/store/ScratchFolder.hpp"
#include "render/StandInFixture.hpp"

namespace korvana::testing {
namespace {

constexpr const char* kRewarded = "StandIns/RewardedAd/Panel/Inside";
constexpr const char* kInterstitial = "StandIns/Interstitial/Panel/Inside";
constexpr const char* kBoard = "StandIns/Leaderboard/Panel/Inside";
constexpr const char* kAlert = "StandIns/Alert/Panel/Inside";

// The services live in the fixture base, so they exist before this constructor subscribes to them.
// Both rewarded outcomes are counted, which lets a test prove that one came and the other did not.
class StandInsTest : public ::testing::Test, public StandInFixture {
  protected:
    StandInsTest() {
        standIns.ads.rewardedAdCompleted.Subscribe(
            this, [this](const std::string& network, const std::string& placement) {
                ++completed;
                outcome = network + "/" + placement;
            });
        standIns.ads.rewardedAdSkipped.Subscribe(
            this, [this](const std::string&, const std::string&) { ++skipped; });
    }
    std::string Path(const char* panel, const char* child) {
        return std::string(panel) + "/" + child;
    }

    int completed = 0;
    int skipped = 0;
    std::string outcome;
};

// The countdown lasts three seconds and shows the rest rounded up: after one frame and 1.5 s about
// 1.5 s remain, shown as 2. At about 2.8 s there is no reward yet, at about 3.1 s there is.
TEST_F(StandInsTest, ARewardedAdCountsDownThenRewardsOnce) {
    EXPECT_FALSE(standIns.ads.IsRewardedAdReady());
    standIns.ads.LoadRewardedAd();
    EXPECT_TRUE(standIns.ads.IsRewardedAdReady());
    standIns.ads.ShowRewardedAd();
    Frame();
    EXPECT_TRUE(standIns.PanelOpen());
    EXPECT_EQ(TextOf(Path(kRewarded, "Countdown")), "Reward in 3");
    Seconds(1.5);
    EXPECT_EQ(TextOf(Path(kRewarded, "Countdown")), "Reward in 2");
    Seconds(1.3);
    EXPECT_EQ(completed, 0);
    Seconds(0.3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(outcome, "house/Default");
    EXPECT_FALSE(standIns.PanelOpen());
    // Longer than a whole countdown, so a closed panel that went on counting would reward a second
    // time here.
    Seconds(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(skipped, 0);
    // A house ad is always there to be shown again.
    EXPECT_TRUE(standIns.ads.IsRewardedAdReady());
}

TEST_F(StandInsTest, SkippingARewardedAdGivesUpTheReward) {
    standIns.ads.LoadRewardedAd();
    standIns.ads.ShowRewardedAd();
    Seconds(1);
    TapOn(Path(kRewarded, "Skip"));
    EXPECT_EQ(skipped, 1);
    EXPECT_FALSE(standIns.PanelOpen());
    // Carries the time well past the three-second mark, where a countdown still running after the
    // skip would pay out.
    Seconds(5);
    EXPECT_EQ(completed, 0);
}

TEST_F(StandInsTest, NoRewardedAdIsShownBeforeOneIsLoaded) {
    standIns.ads.ShowRewardedAd();
    // Outlasts a full countdown, so a panel that opened and finished unseen would still show up in
    // the sum of outcomes.
    Seconds(4);
    EXPECT_FALSE(standIns.PanelOpen());
    EXPECT_EQ(completed + skipped, 0);
}

TEST_F(StandInsTest, WhileAPanelIsUpTheGameGetsNoPointer) {
    Tap({640, 360});
    EXPECT_EQ(touches->downs, 1);
    standIns.alert.Alert("Alert", "Please save a screenshot first.");
    Tap({640, 360});
    // A tap near the corner, since the panel has to hold back pointers over the whole screen and
    // not just around its middle.
    Tap({20, 20});
    EXPECT_EQ(touches->downs, 1);
    TapOn(Path(kAlert, "OK"));
    EXPECT_FALSE(standIns.PanelOpen());
    Tap({640, 360});
    // One tap before the alert and one after it make 2. The tap on OK must not reach the game
    // either, or this would be 3.
    EXPECT_EQ(touches->downs, 2);
}

// The game asks at every finish; the house ad decides when a panel really comes.
TEST_F(StandInsTest, TheInterstitialSparesTheFirstRunAndFirstMinutesThenComesEveryThreeMinutes) {
    // Takes a moment in scene time, not a duration, so calls must come in rising order. A panel
    // that came up is closed before returning, because one left open would make the next answer
    // true; the 1.1 s wait is there because Close appears only after a second.
    auto askAt = [this](double time) {
        Seconds(time - scene.Time().time);
        standIns.ads.ShowInterstitial();
        Frame();
        bool shown = standIns.PanelOpen();
        if (shown) {
            Seconds(1.1);
            TapOn(Path(kInterstitial, "Close"));
        }
        return shown;
    };
    standIns.ads.ShowInterstitial();
    Frame();
    EXPECT_FALSE(standIns.PanelOpen()) << "shown without being loaded";
    standIns.ads.LoadInterstitial();

    EXPECT_FALSE(askAt(6)) << "the first finish of the launch";
    EXPECT_FALSE(askAt(60)) << "inside the first three minutes";
    EXPECT_FALSE(askAt(179)) << "inside the first three minutes";
    EXPECT_TRUE(askAt(181)) << "three minutes played";
    EXPECT_FALSE(askAt(250)) << "a minute after the last one";
    // The last ad came at 181, so 362 is 181 s later. Counted from its closing, a little past 182,
    // the three minutes would not be over yet.
    EXPECT_TRUE(askAt(362)) << "three minutes after the last one";
}

// The ask at 6 s in the test above falls under both rules. Here 200 s have passed, so only the
// first-finish rule can refuse, and the second ask, a frame later, gets its panel.
TEST_F(StandInsTest, TheFirstFinishGoesWithoutAnAdEvenAfterThreeMinutes) {
    standIns.ads.LoadInterstitial();
    Seconds(200);
    standIns.ads.ShowInterstitial();
    Frame();
    EXPECT_FALSE(standIns.PanelOpen());
    standIns.ads.ShowInterstitial();
    Frame();
    EXPECT_TRUE(standIns.PanelOpen());
}

TEST_F(StandInsTest, TheInterstitialClosesOnlyAfterASecond) {
    standIns.ads.LoadInterstitial();
    Seconds(181);
    standIns.ads.ShowInterstitial();  // the first finish
    standIns.ads.ShowInterstitial();
    Frame();
    ASSERT_TRUE(Shown(kInterstitial));
    // With the frame before it this stays just short of one second. The tap adds two frames, and
    // the 0.2 s below then crosses the mark.
    Seconds(0.9);
    EXPECT_FALSE(Shown(Path(kInterstitial, "Close")));
    Tap({640, 210});  // where Close will be: nothing happens yet
    EXPECT_TRUE(Shown(kInterstitial));
    Seconds(0.2);
    ASSERT_TRUE(Shown(Path(kInterstitial, "Close")));
    TapOn(Path(kInterstitial, "Close"));
    EXPECT_FALSE(standIns.PanelOpen());
}

TEST_F(StandInsTest, TheLeaderboardListsTheBestScoresOnceSignedIn) {
    auto& games = standIns.games;
    // Reported out of order and before signing in: the scores are kept all the same, and signing
    // in only opens the view of them.
    for (int64_t score : {5, 50, 20})
        games.ReportScore(score, "Korvana");
    // A higher score on another board, which would take first place below if boards were not kept
    // apart.
    games.ReportScore(999, "Other");

    games.ShowLeaderboard("Korvana");
    Frame();
    EXPECT_FALSE(standIns.PanelOpen());
    EXPECT_EQ(NoteText(), "Sign in to see the leaderboard");

    EXPECT_FALSE(games.IsInitialised());
    games.Initialise();
    EXPECT_TRUE(games.IsInitialised());
    games.ShowLeaderboard("Korvana");
    Frame();
    ASSERT_TRUE(Shown(kBoard));
    EXPECT_EQ(TextOf(Path(kBoard, "Title")), "Korvana");
    EXPECT_EQ(TextOf(Path(kBoard, "Scores")), "1.   50   < you\n2.   20\n3.   5");
    TapOn(Path(kBoard, "Close"));
    EXPECT_FALSE(standIns.PanelOpen());

    games.SignOut();
    EXPECT_FALSE(games.IsInitialised());
    EXPECT_EQ(NoteText(), "Signed out of the local leaderboard");
}

TEST_F(StandInsTest, TheLeaderboardKeepsTheTenBest) {
    for (int64_t score = 1; score <= 12; ++score)
        standIns.games.ReportScore(score * 100, "Korvana");
    standIns.games.Initialise();
    standIns.games.ShowLeaderboard("Korvana");
    std::string expected;
    // Rank r holds (13 - r) * 100: rank 1 has 1200 and rank 10 has 300, so 200 and 100 have
    // dropped off.
    for (int rank = 1; rank <= 10; ++rank) {
        expected += (rank > 1 ? "\n" : "") + std::to_string(rank) + ".   " +
                    std::to_string((13 - rank) * 100) + (rank == 1 ? "   < you" : "");
    }
    EXPECT_EQ(TextOf(Path(kBoard, "Scores")), expected);
    // The first board is still open here; asking for another replaces its text at once, without a
    // frame in between.
    standIns.games.ShowLeaderboard("Empty");
    EXPECT_EQ(TextOf(Path(kBoard, "Scores")), "No score yet");
}

// A new profile reports its best distance of 0 at start-up; that is no score to rank.
TEST_F(StandInsTest, ANewProfilesZeroStaysOffTheBoard) {
    standIns.games.Initialise();
    standIns.games.ReportScore(0, "Korvana");
    standIns.games.ShowLeaderboard("Korvana");
    EXPECT_EQ(TextOf(Path(kBoard, "Scores")), "No score yet");
    standIns.games.ReportScore(0, "Korvana");
    standIns.games.ReportScore(240, "Korvana");
    standIns.games.ShowLeaderboard("Korvana");
    EXPECT_EQ(TextOf(Path(kBoard, "Scores")), "1.   240   < you");
}

// The second alert arrives while the first is still up. A single OK then closes the panel, so
// alerts replace each other and do not queue.
TEST_F(StandInsTest, AnAlertShowsItsWordsAndTheLatestReplacesThem) {
    standIns.alert.Alert("Alert", "Please save a screenshot first.");
    EXPECT_EQ(TextOf(Path(kAlert, "Title")), "Alert");
    EXPECT_EQ(TextOf(Path(kAlert, "Message")), "Please save a screenshot first.");
    standIns.alert.Alert("Later", "Something else.");
    EXPECT_EQ(TextOf(Path(kAlert, "Message")), "Something else.");
    TapOn(Path(kAlert, "OK"));
    EXPECT_FALSE(standIns.PanelOpen());
}

// Signing in raises the note. It does not count as an open panel.
TEST_F(StandInsTest, ANoteGoesByItself) {
    standIns.games.Initialise();
    Frame();
    EXPECT_TRUE(Shown("StandIns/Note"));
    EXPECT_FALSE(standIns.PanelOpen());
    Seconds(Overlay::kNoteSeconds + 0.1);
    EXPECT_FALSE(Shown("StandIns/Note"));
}

// A plain TEST, because the fixture's constructor attaches the services to a scene and this case
// needs them without one. Three calls leave two log lines, the alert's words first.
TEST(StandInsBeforeLoading, RequestsAreLoggedAndDropped) {
    RecordingLog log;
    FakeClipboard clipboard;
    StandInServices standIns(
        log, clipboard, [](const std::string&) { return false; }, ".");
    standIns.alert.Alert("Alert", "Too early");
    standIns.ads.LoadRewardedAd();
    standIns.ads.ShowRewardedAd();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("Too early"), std::string::npos);
    EXPECT_FALSE(standIns.PanelOpen());
}

// ---------------------------------------------------------------- sharing

// Sets an environment variable (or unsets it, for nullopt) for one test.
class ScopedEnv {
  public:
    // Keeps the name as a bare pointer, so it must outlive the object; string literals do. The old
    // value is copied before the new one is set, since setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        Set(value);
    }
    // An unset variable was remembered as nullopt and is unset again, not left behind as an empty
    // string.
    ~ScopedEnv() { Set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void Set(const std::optional<std::string>& value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

struct FolderCase {
    const char* name;
    // nullopt leaves the variable unset, while "" sets it to nothing; both must lead on to the
    // next choice.
    std::optional<std::string> pictures;
    std::optional<std::string> home;
    std::string expected;
};

TEST(PicturesFolder, PicturesDirThenHomeThenTheDataFolder) {
    const FolderCase cases[] = {
        {"XDG_PICTURES_DIR", "/p", "/h", "/p"},
        {"HOME", std::nullopt, "/h", "/h/Pictures"},
        {"empty XDG_PICTURES_DIR", "", "/h", "/h/Pictures"},
        {"neither", std::nullopt, std::nullopt, "/data"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both guards end with each pass of the loop, so no case sees the variables of the one
        // before.
        ScopedEnv pictures("XDG_PICTURES_DIR", c.pictures);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(PicturesFolder("/data"), c.expected);
    }
}

// The folder is declared first because the variable's value is built from it. The services in the
// base are constructed before the variable is set, so these tests also need the pictures folder to
// be looked up when saving, not at construction.
class SharingTest : public StandInsTest {
  protected:
    ScratchFolder folder;
    ScopedEnv pictures{"XDG_PICTURES_DIR", (folder.Path() / "Pictures").string()};
};

TEST_F(SharingTest, AScreenshotIsSavedAsAPngInThePicturesFolder) {
    // A name without an extension gets .png, while shot.png below keeps its own. Nothing here
    // makes the Pictures folder beforehand; saving has to.
    std::string path = standIns.sharing.SaveScreenshot("korvana");
    EXPECT_EQ(path, (folder.Path() / "Pictures" / "korvana.png").string());
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(pixels[0], 200);
    stbi_image_free(pixels);
    // The game names the picture; it does not choose where it goes.
    EXPECT_EQ(standIns.sharing.SaveScreenshot("../../elsewhere/shot.png"),
              (folder.Path() / "Pictures" / "shot.png").string());
}

TEST_F(SharingTest, SharingPutsTheMessageOnTheClipboardAndSaysWhereThePictureIs) {
    standIns.sharing.ShareScreenshot("korvana", "Korvana the Tidewarden #korvana", "");
    std::string path = (folder.Path() / "Pictures" / "korvana.png").string();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(clipboard.text, "Korvana the Tidewarden #korvana");
    Frame();
    EXPECT_TRUE(Shown("StandIns/Note"));
    EXPECT_EQ(NoteText(), "Saved " + path + " \u2014 message copied to the clipboard");
    EXPECT_FALSE(standIns.PanelOpen());
}

TEST_F(SharingTest, SharingAStoredPictureTakesNoNewOneUnlessItIsGone) {
    std::string path = standIns.sharing.SaveScreenshot("korvana");
    ASSERT_EQ(captures, 1);
    standIns.sharing.ShareImage(path, "hello", "");
    EXPECT_EQ(captures, 1);
    EXPECT_EQ(clipboard.text, "hello");
    // With the file gone, sharing the same path has to capture anew and put the picture back
    // there, which brings the count to 2.
    std::filesystem::remove(path);
    standIns.sharing.ShareImage(path, "again", "");
    EXPECT_EQ(captures, 2);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(SharingTest, TheDataFolderServesWhenThePicturesFolderCannotBeMade) {
    ScopedEnv unwritable("XDG_PICTURES_DIR", "/proc/no-pictures-here");
    // Needs its own instance, as the fixture's data folder cannot be made either. The guard above
    // goes out of scope before the fixture's and hands back the scratch value.
    LocalSharing sharing(
        standIns.overlay, clipboard, [this](const std::string& path) { return Capture(path); },
        folder.Path() / "data");
    EXPECT_EQ(sharing.SaveScreenshot("korvana"), (folder.Path() / "data" / "korvana.png").string());
}

TEST_F(SharingTest, WhenNoFolderCanBeWrittenThePathIsEmptyAndTheLogSaysWhy) {
    ScopedEnv unwritable("XDG_PICTURES_DIR", "/proc/no-pictures-here");
    EXPECT_EQ(standIns.sharing.SaveScreenshot("korvana"), "");
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().find("cannot save korvana.png"), std::string::npos);
    standIns.sharing.ShareScreenshot("korvana", "hello", "");
    // The message is copied only once a picture is saved; otherwise "hello" would be here.
    EXPECT_EQ(clipboard.text, "");
    EXPECT_EQ(NoteText(), "The screenshot could not be saved");
}

}  // namespace
}  // namespace korvana::testing
