// The `korvana` binary headless: the driver's commands and errors, and a profile that a
// second process reads back from the same save file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/Fields.hpp"
#include "platform/store/ScratchFolder.hpp"
#include "platform/store/SqlitePreferencesStore.hpp"
#include "support/CaseName.hpp"

namespace korvana::testing {
namespace {

// The status is the exit status, or -1 when no pipe could be opened or the command did not exit
// normally.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Runs the binary with `args`, feeding `script` on standard input.
Result RunKorvana(const std::string& args, const std::string& script,
                  const std::string& binary = KORVANA_BINARY) {
    // Tests run side by side: each script file is its own.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test's name holds a slash, as in StopsWithItsExitStatus/3, which would be
    // taken for a folder in the path.
    std::replace(name.begin(), name.end(), '/', '-');
    std::string input =
        ::testing::TempDir() + "/korvana-" + std::to_string(getpid()) + "-" + name + ".jsonl";
    {
        // The inner scope closes the stream, so the script is fully on disk before the command
        // reads it.
        std::ofstream f(input);
        f << script;
    }
    // popen hands back one stream only, so standard error goes to a file and is read afterwards.
    const std::string errors = input + ".err";
    // The shell splits this string, so quoting inside `args` works as on a command line, and a
    // path with a space in it would need quotes.
    std::string command = binary + " " + args + " < " + input + " 2>" + errors;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {-1, "", ""};
    std::string out;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    // Waits for the command to end, so the error file is complete when it is read below.
    int status = pclose(pipe);
    std::ifstream err(errors);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            out,
            {std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>()}};
}

// Skips the newlines at the end and takes what follows the newline before that: "a\nb\n" gives
// "b". With a single line, `start` is npos and `end - start` wraps around to end + 1, which is
// exactly the line's length.
Json LastLine(const std::string& out) {
    auto end = out.find_last_not_of('\n');
    auto start = out.rfind('\n', end);
    return Json::parse(out.substr(start == std::string::npos ? 0 : start + 1, end - start));
}

TEST(CommandLineTest, ASecondProcessSeesWhatTheFirstSaved) {
    std::string save =
        ::testing::TempDir() + "/korvana-e2e-" + std::to_string(getpid()) + ".sqlite";
    // A process id can come round again, and the first run must begin on a new profile for the
    // counts below to hold.
    std::remove(save.c_str());
    std::string args = "--headless --seed 3 --save " + save;
    // Buys one speed upgrade, closes the shop and plays with the pointer held down until the log
    // says the run crashed. The seconds after that let the game finish the run before its save
    // data is dumped.
    Result first = RunKorvana(args,
                              "{\"tap\": \"GUIManager.ToggleShopMenu\"}\n"
                              "{\"tap\": \"GUIManager.BuySpeed\"}\n"
                              "{\"frames\": 40}\n"
                              "{\"tap\": \"GUIManager.ToggleShopMenu\"}\n"
                              "{\"frames\": 40}\n"
                              "{\"tap\": \"GUIManager.PlayTrigger\"}\n"
                              "{\"pointer\": \"down\"}\n"
                              "{\"until\": {\"log\": \"Crashed\", \"seconds\": 90}}\n"
                              "{\"pointer\": \"up\"}\n"
                              "{\"seconds\": 3}\n"
                              "{\"dump\": \"SaveManager\"}\n");
    ASSERT_EQ(first.status, 0) << first.out;
    Json saved = LastLine(first.out)["fields"];
    EXPECT_EQ(saved["extraSpeed"], 1);
    // Without a distance above zero, the comparison below could pass on a run that never got
    // going.
    EXPECT_GT(saved["bestDistance"].get<int>(), 0);

    // This process does nothing but dump, so what it reports has to come from the save file.
    Result second = RunKorvana(args, "{\"dump\": \"SaveManager\"}\n");
    ASSERT_EQ(second.status, 0);
    Json reread = LastLine(second.out)["fields"];
    for (const char* key :
         {"coinAmmount", "bestDistance", "extraSpeed", "missionID", "missionDataString"}) {
        EXPECT_EQ(reread[key], saved[key]) << key;
    }
}

TEST(CommandLineTest, TheDriverReportsLogsAndServiceCalls) {
    Result r = RunKorvana("--headless --memory-save", "{\"frames\": 1}\n{\"log\": true}\n");
    ASSERT_EQ(r.status, 0);
    Json log = LastLine(r.out);
    // Any one matching call will do; neither its place in the list nor the other calls matter.
    bool reported = false;
    for (const auto& call : log["services"])
        reported |= call["call"] == "games.ReportScore";
    EXPECT_TRUE(reported) << r.out;
}

// A run played by a script and recorded, then played back by a second process from the
// replay file alone: the same distance and coins, and the frame it crashed in.
TEST(CommandLineTest, ARecordedRunPlaysBackToWhatItReached) {
    const std::string replay =
        ::testing::TempDir() + "/korvana-replay-" + std::to_string(getpid()) + ".json";
    std::remove(replay.c_str());
    // The pointer goes down, up and down again, so the recording holds changes of input to
    // reproduce and not just one long press.
    Result played = RunKorvana("--headless --memory-save --seed 4 --record " + replay,
                               "{\"tap\": \"GUIManager.PlayTrigger\"}\n"
                               "{\"frames\": 30}\n{\"pointer\": \"down\"}\n"
                               "{\"seconds\": 1.5}\n{\"pointer\": \"up\"}\n"
                               "{\"seconds\": 0.7}\n{\"pointer\": \"down\"}\n"
                               "{\"until\": {\"log\": \"Crashed\", \"seconds\": 120}}\n"
                               "{\"frames\": 90}\n{\"dump\": \"LevelGenerator\"}\n"
                               "{\"dump\": \"LevelManager\"}\n");
    ASSERT_EQ(played.status, 0);
    Json dumps;
    std::istringstream lines(played.out);
    // Files each dump's fields under the type it names, so the two can be looked up whatever order
    // they were printed in. Every line of output must be a JSON object with a "dump" key.
    for (std::string line; std::getline(lines, line);)
        dumps[Json::parse(line)["dump"].get<std::string>()] = Json::parse(line)["fields"];
    // Neither a seed nor a script is given here: the replay file is all this process has to go on.
    Result back = RunKorvana("--headless --replay " + replay, "");
    ASSERT_EQ(back.status, 0);
    const Json reached = LastLine(back.out);
    EXPECT_GT(reached["distance"].get<int>(), 0);
    // The level keeps its distance as a fraction and the replay reports a whole number, so the
    // cast cuts it the same way: 812.7 is compared as 812.
    EXPECT_EQ(reached["distance"],
              static_cast<int>(dumps["LevelGenerator"]["distance"].get<double>()));
    EXPECT_EQ(reached["coins"], dumps["LevelManager"]["collectedCoins"]);
    EXPECT_TRUE(reached["crash_frame"].is_number_integer()) << back.out;

    // Overwrites the good replay with JSON that breaks off in the middle. The temporary stream
    // closes at the end of the statement, before the game opens the file.
    std::ofstream(replay) << "{\"replay\": 1, \"build\": ";
    EXPECT_EQ(RunKorvana("--headless --replay " + replay, "").status, 2) << "a damaged replay";
    EXPECT_EQ(RunKorvana("--headless --replay " + replay + ".none", "").status, 2) << "no file";
    std::remove(replay.c_str());
}

// `status` tells two kinds of failure apart: 2 when a command is refused, 3 when an "until" runs
// out of time.
struct BadScript {
    const char* what;
    const char* script;
    int status;
    const char* mustSay = "";
};

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTest, StopsWithItsExitStatus) {
    Result r = RunKorvana("--headless --memory-save", GetParam().script);
    EXPECT_EQ(r.status, GetParam().status) << GetParam().what;
    EXPECT_NE(r.err.find(GetParam().mustSay), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadScriptTest,
    ::testing::Values(
        BadScript{"unknown command", "{\"jump\": 1}\n", 2}, BadScript{"not JSON", "frames 3\n", 2},
        BadScript{"unknown type", "{\"dump\": \"Nothing\"}\n", 2},
        BadScript{"unknown field",
                  "{\"set\": {\"type\": \"PlayerManager\", \"field\": \"nope\", \"value\": 1}}\n",
                  2},
        BadScript{"unknown object", "{\"place\": {\"path\": \"No/Such\", \"position\": [0, 0]}}\n",
                  2},
        BadScript{"button not shown", "{\"tap\": \"GUIManager.RevivePlayer\"}\n", 2},
        BadScript{"until runs out", "{\"until\": {\"log\": \"Never\", \"seconds\": 0.5}}\n", 3},
        BadScript{"number no double holds", "{\"frames\": 1e400}\n", 2, "line 1: not valid JSON"},
        BadScript{"frames beyond an int", "{\"frames\": 10000000000}\n", 2,
                  "\"frames\" needs a whole number"},
        BadScript{"seconds beyond an int of frames", "{\"frames\": 1}\n{\"seconds\": 1e12}\n", 2,
                  "line 2: \"seconds\" needs seconds from 0"},
        BadScript{"until beyond an int of frames",
                  "{\"until\": {\"log\": \"Crashed\", \"seconds\": 1e300}}\n", 2,
                  "\"until\" needs seconds"},
        BadScript{"set field not a text",
                  "{\"set\": {\"type\": \"PlayerManager\", \"field\": 3, \"value\": 1}}\n", 2,
                  "\"field\" needs a field name"},
        BadScript{"set path not a text",
                  "{\"set\": {\"type\": \"PlayerManager\", \"path\": 3, \"field\": \"speed\", "
                  "\"value\": 1}}\n",
                  2, "\"path\" needs an object path"},
        BadScript{
            "set value beyond the field",
            "{\"set\": {\"type\": \"PlayerManager\", \"field\": \"speed\", \"value\": 1e300}}\n", 2,
            "field \"speed\": the number is out of range"},
        BadScript{
            "nesting past the bound",
            "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
            "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
            "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
            "\n",
            2, "nested deeper than"}));

// `name` becomes part of the test's name, `args` is what the binary is started with, and `mustSay`
// is a piece of the message expected on standard error.
struct BadCommandLine {
    const char* name;
    std::string args;
    const char* mustSay;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Without it a failing case is shown as raw bytes.
void PrintTo(const BadCommandLine& c, std::ostream* out) {
    *out << c.name;
}

class BadCommandLineTest : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLineTest, IsRefusedWithExitStatusTwoAndSaysWhy) {
    // The script is one that other tests run without trouble, so a status of 2 comes from the
    // command line.
    Result r = RunKorvana(GetParam().args, "{\"frames\": 1}\n");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(GetParam().mustSay), std::string::npos) << r.err;
}

// The temporary folder serves as a path that exists but is no file, which a mere check for
// existence would let through. The last row's message must quote the count the scene asks for, so
// that whoever wrote it can find the entry.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BadCommandLineTest,
    ::testing::Values(
        BadCommandLine{"FrameTimeTooShort", "--headless --memory-save --dt 1e-30",
                       "--dt needs a number of seconds from 0.0001 to 1"},
        BadCommandLine{"ScreenshotAfterNotANumber", "--headless --screenshot-after nan shot.png",
                       "--screenshot-after needs SECONDS"},
        BadCommandLine{"EmptySaveName", "--headless --save ''", "--save needs a file name"},
        BadCommandLine{"ScriptIsAFolder",
                       "--headless --memory-save --script " + ::testing::TempDir(),
                       "is a folder, not a file"},
        BadCommandLine{"SceneIsAFolder", "--headless --memory-save --scene " + ::testing::TempDir(),
                       "is a folder, not a scene file"},
        BadCommandLine{"SceneWithCopiesFarBeyondItsFile",
                       std::string("--headless --memory-save --scene ") + KORVANA_TEST_DATA +
                           "/refused-scenes/copies-two-billion.json",
                       "\"copies\": 2000000000"}),
    CaseName());

TEST(CommandLineTest, ASecondGameOnTheSameProfileDoesNotStartOnIt) {
    ScratchFolder folder;
    RecordingLog log;
    // Stays open while the second game starts, which is what makes the profile in use.
    auto first = SqlitePreferencesStore::Open(folder.SaveFile(), log);
    first->SetInt("Coin ammount", 1234);
    // Puts the coins in the file, where the later process will look for them.
    first->Flush();
    Result second = RunKorvana("--headless --save " + folder.SaveFile().string(),
                               "{\"tap\": \"GUIManager.FreeCoins\"}\n");
    EXPECT_EQ(second.status, 2);
    EXPECT_NE(second.err.find("is in use by another game"), std::string::npos) << second.err;
    EXPECT_EQ(first->GetInt("Coin ammount"), 1234);
    // Closing the store frees the profile. Were it still open, the next game would be turned away
    // like the second one.
    first.reset();

    Result after = RunKorvana("--headless --save " + folder.SaveFile().string(),
                              "{\"dump\": \"SaveManager\"}\n");
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(LastLine(after.out)["fields"]["coinAmmount"], 1234);
}

// Headless, nobody reads the game's log: a profile that is not kept says so on standard error.
TEST(CommandLineTest, ASaveFileThatCannotBeUsedIsReportedOnStandardError) {
    ScratchFolder folder;
    // A folder in the save file's place cannot be opened as a database.
    std::filesystem::create_directory(folder.SaveFile());
    Result r = RunKorvana("--headless --save " + folder.SaveFile().string(), "{\"frames\": 1}\n");
    // The game still runs to a normal end; only the warning tells that nothing is saved.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("will not be kept"), std::string::npos) << r.err;
}

// ---- an orderly end keeps the profile

// The binary headless on a script fed through a pipe: the test reads its output as it comes
// and may signal it in the middle.
class RunningKorvana {
  public:
    // `in` carries the script to the game and `out` brings its output back. If either pipe cannot
    // be made, the members keep their starting values, which the destructor knows to leave alone.
    explicit RunningKorvana(const std::string& args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            // The child gives up the test's ends. If it kept its own copy of the script's writing
            // end, it would never see the script finish.
            close(in[1]);
            close(out[0]);
            // The shell's `exec` replaces the shell with the game, so `pid_` is the game's own
            // process. Signals and the look into /proc depend on that.
            execl("/bin/sh", "sh", "-c",
                  (std::string("exec ") + KORVANA_BINARY + " " + args + " 2>/dev/null").c_str(),
                  nullptr);
            // Reached only if the shell could not be started. _exit skips the exit handlers and
            // buffered output that fork copied from the test program.
            _exit(127);
        }
        // The test gives up the child's ends in turn; while it held the output's writing end,
        // ReadLine would wait forever after the game had ended.
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = fdopen(out[0], "r");
    }
    // Also runs when an ASSERT leaves a test early. The script is closed first because a game
    // still waiting for commands would keep Wait from returning. Waiting here leaves no zombie
    // behind.
    ~RunningKorvana() {
        if (in_ >= 0)
            close(in_);
        if (out_)
            fclose(out_);
        if (pid_ > 0 && !waited_)
            Wait();
    }
    // The `!` is there because GCC's warning about an unused result is not silenced by a cast to
    // void alone. Not to be called after EndScript, which gives the descriptor up.
    void Send(const std::string& lines) { (void)!write(in_, lines.data(), lines.size()); }
    // The next line the game prints (empty once it has ended).
    std::string ReadLine() {
        // Keeps the newline. A line longer than 4095 characters comes back in pieces over several
        // calls.
        std::array<char, 4096> line{};
        return out_ && fgets(line.data(), line.size(), out_) ? std::string(line.data()) : "";
    }
    void Signal(int signal) { kill(pid_, signal); }
    pid_t Pid() const { return pid_; }
    void EndScript() {
        close(in_);
        // Keeps the destructor from closing the same number again, which by then may belong to
        // another open file.
        in_ = -1;
    }
    // The exit status, or 128 + the signal that ended it.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        // Tells the destructor that the process has been collected, as a second waitpid could not
        // find it.
        waited_ = true;
        // A game that catches SIGTERM and exits with 128 + 15 gives 143, and so does one that the
        // signal kills outright. The status alone cannot tell them apart; what the profile holds
        // afterwards can.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t pid_ = -1;
    int in_ = -1;
    FILE* out_ = nullptr;
    bool waited_ = false;
};

// One way for a game to end, with the status Wait should give and whether unflushed values must be
// found in the profile afterwards.
struct Ending {
    const char* name;
    int signal;  // 0: the script simply ends
    int status;
    bool keepsWhatWasNotFlushed;
};

void PrintTo(const Ending& e, std::ostream* out) {
    *out << e.name;
}

class OrderlyEndTest : public ::testing::TestWithParam<Ending> {};

// A first launch writes its mission slots without a flush; a shield found in a run is the
// profile's in memory until something saves it. Any orderly end keeps both; a killed game
// keeps at least what had been flushed (the starting coins).
TEST_P(OrderlyEndTest, KeepsEverythingTheProfileHolds) {
    const Ending& e = GetParam();
    ScratchFolder folder;
    const std::filesystem::path save = folder.Path() / "profile.sqlite";
    {
        RunningKorvana game("--headless --save " + save.string());
        game.Send(
            "{\"set\": {\"type\": \"SaveManager\", \"field\": \"shield\", \"value\": 3}}\n"
            "{\"frames\": 5}\n{\"dump\": \"SaveManager\"}\n");
        // The dump comes after the "set" in the script, so once its line arrives the shield is in
        // memory. A signal sent sooner could reach the game before it had read anything.
        ASSERT_NE(game.ReadLine(), "") << "the game never got to its commands";
        if (e.signal) {
            game.Send("{\"seconds\": 600}\n");  // the signal finds it in the middle of frames
            // The script's pipe is still open at this point, so the signal, not the end of input,
            // is what stops the game.
            game.Signal(e.signal);
        } else {
            game.EndScript();
        }
        // The process has to be gone before the store is opened below, since a profile in use by a
        // running game is refused.
        EXPECT_EQ(game.Wait(), e.status);
    }
    RecordingLog log;
    auto store = SqlitePreferencesStore::Open(save, log);
    ASSERT_TRUE(store);
    // Checked for every ending, the killed game included.
    EXPECT_EQ(store->GetInt("Coin ammount"), 1500);
    if (e.keepsWhatWasNotFlushed) {
        // The shield is the script's own 3; the mission keys are those a first launch writes.
        EXPECT_EQ(store->GetInt("Shield"), 3);
        EXPECT_TRUE(store->HasKey("Missions"));
        EXPECT_EQ(store->GetInt("Mission2"), 1);
    }
}

// SIGKILL cannot be caught, so that game gets no chance to write anything on its way out, and its
// row expects only the flushed values.
INSTANTIATE_TEST_SUITE_P(Ends, OrderlyEndTest,
                         ::testing::Values(Ending{"ScriptEnds", 0, 0, true},
                                           Ending{"Interrupted", SIGINT, 128 + SIGINT, true},
                                           Ending{"Terminated", SIGTERM, 128 + SIGTERM, true},
                                           Ending{"Killed", SIGKILL, 128 + SIGKILL, false}),
                         CaseName());

// ---- the window is another program's

// The window's libraries (GLFW, GL, X11, OpenAL, the HTTP client with OpenSSL) were 5.5 MB of
// a headless game's 13 MB; korvana-window has them, korvana none.
TEST(CommandLineTest, AHeadlessGameMapsNoWindowLibrary) {
    RunningKorvana game("--headless --memory-save");
    game.Send("{\"frames\": 1}\n{\"dump\": \"SaveManager\"}\n");
    // Waiting for output matters here: just after the fork the process is still a copy of the
    // test, then a shell, and its maps would not be the game's.
    ASSERT_NE(game.ReadLine(), "") << "the game never got to its commands";
    // The game is alive and waiting for more script while its maps are read, because EndScript
    // comes only afterwards.
    std::ifstream maps("/proc/" + std::to_string(game.Pid()) + "/maps");
    std::string mapped{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    // A control: the game does map SQLite, so finding it shows that the list was really read. An
    // empty list would pass all the checks below.
    ASSERT_NE(mapped.find("libsqlite3"), std::string::npos) << "cannot read its maps";
    // Names are matched as parts of the text, so version suffixes on the library files make no
    // difference.
    for (const char* library : {"libglfw", "libGLESv2", "libGLdispatch", "libX11", "libopenal",
                                "libasound", "libcpp-httplib", "libssl", "libcrypto"})
        EXPECT_EQ(mapped.find(library), std::string::npos) << library;
    game.EndScript();
    EXPECT_EQ(game.Wait(), 0);
}

TEST(CommandLineTest, AWindowAskedOfKorvanaAloneSaysWhatIsMissing) {
    ScratchFolder folder;
    const std::filesystem::path alone = folder.Path() / "korvana";
    // The copy stands by itself in a new folder, so there is no korvana-window beside it, even
    // where the build has made one.
    std::filesystem::copy_file(KORVANA_BINARY, alone);
    Result r = RunKorvana("--memory-save", "", alone.string());
    // The status is 1 and not the 2 of a refused command line: the arguments are fine, but the
    // program they call for is not there.
    EXPECT_EQ(r.status, 1);
    // The full path in the message shows that the window program was looked for next to the copy,
    // not next to the original binary.
    EXPECT_NE(
        r.err.find((folder.Path() / "korvana-window").string() + ": No such file or directory"),
        std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Try --headless."), std::string::npos) << r.err;
}

}  // namespace
}  // namespace korvana::testing
