// The whole way a score takes: a bot's run recorded by the game, submitted over HTTP to a
// korvana-server process, replayed there and stored at the distance the replay reaches. A
// tampered copy (an input moved, a changed seed, a claimed distance) is stored only at what
// its own replay reaches, which `korvana --replay` tells independently, or refused.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

extern char** environ;

namespace korvana::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Standard output of a command, and whether it exited 0.
std::pair<bool, std::string> Output(const std::string& command) {
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return {false, ""};
    std::string out;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    return {pclose(pipe) == 0, out};
}

json LastLine(const std::string& out) {
    std::istringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line))
        last = line.empty() ? last : line;
    return json::parse(last, nullptr, false);
}

// A korvana-server of this build on a free port, stopped (by its own process id) at the end.
class ServerProcess {
  public:
    explicit ServerProcess(const fs::path& database) {
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // A sanitizer build replays several times slower than a player's.
        std::string db = database.string();
        std::array<const char*, 10> argv = {
            KORVANA_SERVER_BINARY, "--host",   "127.0.0.1",        "--port", "0",
            "--database",          db.c_str(), "--replay-seconds", "120",    nullptr};
        if (posix_spawn(&pid_, KORVANA_SERVER_BINARY, &actions, nullptr,
                        const_cast<char* const*>(argv.data()), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        // "korvana-server: listening on 127.0.0.1 port N, ..."
        FILE* said = fdopen(out[0], "r");
        std::array<char, 256> line{};
        if (pid_ > 0 && said && fgets(line.data(), line.size(), said))
            std::sscanf(line.data(), "korvana-server: listening on %*s port %d", &port_);
        if (said)
            fclose(said);
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    int Port() const { return port_; }

  private:
    pid_t pid_ = -1;
    int port_ = -1;
};

class VerifiedScoresTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("korvana-verified-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path File(const std::string& name) const { return folder_ / name; }
    static void Write(const fs::path& path, const json& replay) {
        std::ofstream(path) << replay.dump();
    }
    static json Read(const fs::path& path) {
        std::ifstream in(path);
        return json::parse(in, nullptr, false);
    }
    // What the game's own playback of a replay file reaches.
    static json Replayed(const fs::path& path) {
        auto [ok, out] =
            Output(std::string(KORVANA_BINARY) + " --headless --replay " + path.string());
        return ok ? LastLine(out) : json();
    }

    fs::path folder_;
};

TEST_F(VerifiedScoresTest, ABotsRunIsStoredAtItsOwnDistanceAndTamperingGainsNothing) {
    const fs::path recorded = File("bot.json");
    auto [played, botOut] =
        Output(std::string(KORVANA_BINARY) +
               " --headless --memory-save --bot --runs 1 --seed 3 --record " + recorded.string());
    ASSERT_TRUE(played) << botOut;
    const int botDistance = LastLine(botOut)["distance"];
    const json replay = Read(recorded);
    ASSERT_TRUE(replay.is_object());

    ServerProcess server(File("scores.sqlite"));
    ASSERT_GT(server.Port(), 0) << "the server did not start";
    httplib::Client client("127.0.0.1", server.Port());
    client.set_read_timeout(300, 0);
    auto submit = [&](const std::string& name, const json& run,
                      const json& extra = json::object()) {
        json body = {{"name", name}, {"replay", run}};
        body.update(extra);
        auto answer = client.Post("/scores", body.dump(), "application/json");
        return answer ? std::make_pair(answer->status, json::parse(answer->body, nullptr, false))
                      : std::make_pair(0, json());
    };

    auto [status, stored] = submit("Bot", replay);
    ASSERT_EQ(status, 200) << stored;
    EXPECT_EQ(stored["entry"]["distance"], botDistance);
    std::map<std::string, int> kept = {{"Bot", botDistance}};

    // Tampered copies: each is refused, or stored at exactly what its own replay reaches.
    json moved = replay;
    json& inputs = moved["inputs"];
    ASSERT_GT(inputs.size(), 40u);
    // A press half way through the run comes 20 frames later.
    size_t middle = inputs.size() / 2;
    while (!inputs[middle].contains("down"))
        ++middle;
    inputs[middle]["frame"] = inputs[middle]["frame"].get<int>() + 20;
    // And one moved a single frame where that keeps the inputs in order.
    json nudged = replay;
    json& nudgedInputs = nudged["inputs"];
    size_t spare = middle;
    while (spare + 1 < nudgedInputs.size() && nudgedInputs[spare + 1]["frame"].get<int>() <=
                                                  nudgedInputs[spare]["frame"].get<int>() + 1) {
        ++spare;
    }
    ASSERT_LT(spare + 1, nudgedInputs.size());
    nudgedInputs[spare]["frame"] = nudgedInputs[spare]["frame"].get<int>() + 1;
    json reseeded = replay;
    reseeded["seed"] = replay["seed"].get<uint32_t>() + 1;
    json claiming = replay;
    claiming["distance"] = 999999;
    struct Case {
        const char* name;
        json run;
        json extra;
    };
    const Case cases[] = {
        {"Moved", moved, json::object()},
        {"Nudged", nudged, json::object()},
        {"Reseeded", reseeded, json::object()},
        {"Claimer", claiming, {{"distance", 999999}, {"coins", 999999}}},
    };
    for (const auto& c : cases) {
        const fs::path file = File(std::string(c.name) + ".json");
        Write(file, c.run);
        const json own = Replayed(file);
        auto [tamperedStatus, answer] = submit(c.name, c.run, c.extra);
        if (tamperedStatus == 200) {
            ASSERT_TRUE(own.is_object()) << c.name << ": stored, but the game cannot replay it";
            EXPECT_EQ(answer["entry"]["distance"], own["distance"]) << c.name;
            kept[c.name] = own["distance"];
        } else {
            EXPECT_EQ(tamperedStatus, 422) << c.name << ": " << answer;
            EXPECT_TRUE(answer.contains("error")) << c.name;
        }
        EXPECT_NE(answer.value("entry", json::object()).value("distance", 0), 999999) << c.name;
    }

    // The board holds what the replays reached, and nothing else.
    auto board = client.Get("/leaderboards/Korvana?limit=10");
    ASSERT_TRUE(board);
    std::map<std::string, int> listed;
    const json answered = json::parse(board->body);
    for (const auto& e : answered["entries"])
        listed[e["name"]] = e["distance"];
    EXPECT_EQ(listed, kept);
}

}  // namespace
}  // namespace korvana::testing
