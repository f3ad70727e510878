/*
 * Turns argv into a CommandLine in one pass over the words, then checks how the options go
 * together once they are all known, so their order does not matter there. Problems are collected
 * in `errors` and parsing goes on, so one call can report several. A refused value may already be
 * stored in its field, so `errors` has to be empty before the other fields are used.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "app/Replay.hpp"

namespace korvana {

namespace {

// The --dt error text repeats this bound as 0.0001; change both together.
constexpr float kShortestFrame = 1e-4f;

// The whole text must be the number: "12x" stops at the x and fails, though `out` already holds
// 12. Empty text, a leading space or plus sign, an overflow, and a minus sign for an unsigned type
// fail too, leaving `out` as it was.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// The defaults named in this text (seed 1, 1/60 s, one run, 1280x720) are written by hand and have
// to follow the initial values in CommandLine.
const char* UsageText() {
    return R"(Usage: korvana [options]

Without options, opens the game in a window.

  --headless            run without a window or sound (tests, the driver, the bot)
  --scene FILE          the scene to load (default: the shipped scene)
  --save FILE           the save file (default: $KORVANA_SAVE, or
                        $XDG_DATA_HOME/korvana/profile.sqlite)
  --memory-save         keep the profile in memory only
  --seed N              seed of the game's random numbers (default 1)
  --dt SECONDS          headless frame time (default 1/60)
  --script FILE|-       run driver commands, one JSON object per line (in a window:
                        from a file, between frames; "until" only headless)
  --bot                 headless: let the autopilot play
  --runs N              with --bot: how many runs (default 1)
  --record FILE         write the replay of what is played to FILE (headless: at the
                        end; a window: at the end of every run, by default in the save
                        file's folder as last-run.replay.json)
  --replay FILE         headless: play a replay back and print the distance, coins and
                        crash frame it reaches as JSON
  --fullscreen          window: start in fullscreen (F11 toggles)
  --size WxH            window: initial size (default 1280x720)
  --screenshot-after S FILE
                        window: save a PNG after S seconds of play, then quit
  --leaderboard URL     window: send runs to the korvana-server at URL and show its
                        board (without: the local leaderboard)
  --player NAME         the name on that board (default: the login name)
  --help                this text
  --version             the version
)";
}

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine c;
    // Moves `i` onto the value, so the loop's own increment goes on behind it. At the end of argv
    // it records the error, leaves `i` alone and returns an empty view. The view points into argv,
    // so it stays good after the call.
    auto value = [&](int& i, const char* flag) -> std::string_view {
        if (i + 1 >= argc) {
            c.errors.push_back(std::string(flag) + " needs a value");
            return {};
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--version") {
            c.version = true;
        } else if (a == "--fullscreen") {
            c.fullscreen = true;
        } else if (a == "--memory-save") {
            c.memorySave = true;
        } else if (a == "--bot") {
            c.bot = true;
        } else if (a == "--scene") {
            c.scene = value(i, "--scene");
        } else if (a == "--save") {
            // `i` moves only when a value was there, so a bare --save at the end is reported once,
            // as missing, and not a second time as empty.
            const int flag = i;
            c.save = value(i, "--save");
            // An empty name would quietly mean the player's real profile.
            if (i != flag && c.save.empty())
                c.errors.push_back("--save needs a file name, not an empty one");
        } else if (a == "--record") {
            c.record = value(i, "--record");
        } else if (a == "--replay") {
            c.replay = value(i, "--replay");
        } else if (a == "--script") {
            c.script = value(i, "--script");
        } else if (a == "--seed") {
            // The seed is unsigned, so "-1" is refused rather than wrapped round to a large
            // number.
            if (!ParseNumber(value(i, "--seed"), c.seed))
                c.errors.push_back("--seed needs a whole number");
        } else if (a == "--runs") {
            if (!ParseNumber(value(i, "--runs"), c.runs) || c.runs < 1) {
                c.errors.push_back("--runs needs a whole number of at least 1");
            }
        } else if (a == "--dt") {
            // strtof needs terminated text, hence the copy. The range test further down is a
            // negated "inside" test because "nan" parses as a number and compares false with both
            // bounds; asking for "outside" would let it pass.
            std::string v(value(i, "--dt"));
            char* end = nullptr;
            c.dt = std::strtof(v.c_str(), &end);
            // Below a tenth of a millisecond a run would take years of frames.
            if (v.empty() || *end != '\0' || !(c.dt >= kShortestFrame && c.dt <= 1)) {
                c.errors.push_back("--dt needs a number of seconds from 0.0001 to 1");
            }
        } else if (a == "--size") {
            std::string v(value(i, "--size"));
            // Both numbers must be read: "800" converts only one, which would leave the height at
            // its default.
            if (std::sscanf(v.c_str(), "%dx%d", &c.width, &c.height) != 2 || c.width < 64 ||
                c.height < 64) {
                c.errors.push_back("--size needs WIDTHxHEIGHT, e.g. 1280x720");
            }
        } else if (a == "--leaderboard") {
            c.leaderboard = value(i, "--leaderboard");
            // Only the beginning is checked, in lower case; an empty value fails here as well.
            if (!c.leaderboard.starts_with("http://") && !c.leaderboard.starts_with("https://"))
                c.errors.push_back("--leaderboard needs an http:// or https:// address");
        } else if (a == "--player") {
            c.player = value(i, "--player");
            if (c.player.empty())
                c.errors.push_back("--player needs a name");
        } else if (a == "--screenshot-after") {
            // This option takes two words, so `value` is called twice and the order of the calls
            // decides which is which: "5 shot.png" gives 5 seconds, then the file. strtod also
            // reads "inf" and "nan", so the result must be finite. An accepted time is zero or
            // more, which keeps it apart from the default of -1.
            std::string v(value(i, "--screenshot-after"));
            c.screenshotPath = value(i, "--screenshot-after");
            char* end = nullptr;
            c.screenshotAfter = std::strtod(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !std::isfinite(c.screenshotAfter) ||
                c.screenshotAfter < 0 || c.screenshotPath.empty()) {
                c.errors.push_back("--screenshot-after needs SECONDS and a FILE");
            }
        } else {
            // A bare word without dashes ends up here too, as there are no positional arguments.
            c.errors.push_back("unknown option " + std::string(a));
        }
    }
    if (!c.headless && c.bot)
        c.errors.push_back("--bot needs --headless");
    if (!c.headless && c.script == "-")
        c.errors.push_back("a window reads its script from a file");
    if (c.bot && !c.script.empty())
        c.errors.push_back("choose --bot or --script, not both");
    if (c.headless && !c.leaderboard.empty())
        c.errors.push_back("--leaderboard is for the window");
    // --seed, --dt and --save pass this check, but the playback takes only the replay and the
    // scene from the command line.
    if (!c.replay.empty() && (!c.headless || c.bot || !c.script.empty() || !c.record.empty()))
        c.errors.push_back("--replay runs alone, headless");
    // A frame of 0.1 s is within the range of --dt and is refused only together with --record.
    if (!c.record.empty() && c.dt > kLongestReplayFrame)
        c.errors.push_back("--record needs a --dt of at most 0.05 s");
    if (c.memorySave && !c.save.empty())
        c.errors.push_back("choose --save or --memory-save");
    return c;
}

}  // namespace korvana
