/*
 * Reads the command line into ServerOptions in one pass, with later options overriding earlier
 * ones. Problems are collected in `errors` instead of stopping at the first, so the user sees them
 * together. Fields may hold rejected values when `errors` is not empty, so the caller has to look
 * there before using them.
 */
#include "server/ServerOptions.hpp"

#include <charconv>
#include <string_view>

namespace korvana::server {

// The defaults quoted here are plain text; a change to those in ServerOptions has to be repeated
// by hand.
const char* ServerUsageText() {
    return R"(Usage: korvana-server [options]

The leaderboard "Korvana": takes runs as replays, plays each one again and keeps the distance
it reaches.

  --port P              port to listen on (default 8787)
  --host ADDRESS        address to listen on (default 0.0.0.0, every interface)
  --database FILE|URL   a SQLite file, made when missing (default korvana-scores.sqlite),
                        or postgresql://user@host:port/database; a password goes in
                        PGPASSWORD or ~/.pgpass, not on the command line
  --threads N           requests answered at once (default: one per core)
  --replay-seconds S    longest a replay may take to play back (default 10)
  --help                this text
)";
}

ServerOptions ParseServerOptions(int argc, char** argv) {
    ServerOptions o;
    // Takes `i` by reference and steps it past the value, so the loop does not read the value as
    // an option. A missing value gives a view with null data, unlike an empty argument, whose data
    // pointer is not null.
    auto value = [&](int& i, const char* flag) -> std::string_view {
        if (i + 1 >= argc) {
            o.errors.push_back(std::string(flag) + " needs a value");
            return {};
        }
        return argv[++i];
    };
    // `range` is how the error says what may be given.
    auto number = [&](std::string_view text, auto& out, auto low, auto high, const char* range) {
        if (text.data() == nullptr)
            return;  // the missing value is reported already
        const char* end = text.data() + text.size();
        // The type of `out` selects integer or floating-point parsing. "80a" parses as 80 but
        // leaves ptr short of the end, so it is an error, as is 70000 for a port.
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        if (ec != std::errc() || ptr != end || out < low || out > high)
            o.errors.push_back(range);
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--port") {
            number(value(i, "--port"), o.port, 0, 65535, "--port needs a number from 0 to 65535");
        } else if (a == "--host") {
            o.host = value(i, "--host");
        } else if (a == "--database") {
            o.database = value(i, "--database");
            // An explicit empty argument counts as a value above, so it is caught here.
            if (o.database.empty())
                o.errors.push_back("--database needs a file or a postgresql:// address");
        } else if (a == "--threads") {
            // 0 cannot be given; leaving the option out keeps the 0 that means one per core.
            number(value(i, "--threads"), o.threads, 1, 256,
                   "--threads needs a number from 1 to 256");
        } else if (a == "--replay-seconds") {
            number(value(i, "--replay-seconds"), o.replaySeconds, 0.1, 600.0,
                   "--replay-seconds needs seconds from 0.1 to 600");
        } else {
            o.errors.push_back("unknown option " + std::string(a));
        }
    }
    return o;
}

}  // namespace korvana::server
