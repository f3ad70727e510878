// What korvana-server answers, without the HTTP around it (HttpServer.hpp binds it to routes):
//
//   POST /scores                          {"name": "...", "replay": <a recorded run>}
//   GET  /leaderboards/Korvana?limit=N    the best N (default 10, at most 100)
//   GET  /leaderboards/Korvana/around/NAME   NAME with up to 5 neighbours either side
//
// Every answer is JSON: {"entries": [{"rank", "name", "distance"}, ...]} for the boards,
// {"entry": {...}} for an accepted score, {"error": "..."} for everything refused. A score is
// the distance the server reaches replaying the run itself; nothing the client claims is
// read. A refused run (bad name, malformed or impossible replay) is stored nowhere.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/RateLimiter.hpp"
#include "server/ScoreStore.hpp"

namespace korvana::server {

inline constexpr const char* kBoardName = "Korvana";

struct Reply {
    int status = 200;
    std::string body;    // JSON
    int retryAfter = 0;  // seconds, for a refused rate (429)
};

// The server's own replay of a submitted run.
struct CheckedRun {
    bool accepted = false;
    std::string reason;    // why not, when refused
    int64_t distance = 0;  // whole metres the replay reached, when accepted
};
using ReplayCheck = std::function<CheckedRun(const std::string& replayJson)>;

struct ServiceLimits {
    // A recorded session of half an hour is about 2 MB of JSON.
    size_t maxBodyBytes = 2 * 1024 * 1024;
    int defaultLimit = 10;
    int maxLimit = 100;
    int aroundSpan = 5;
    // Submissions cost a whole replay each; reads are cheap.
    double submitsPerMinute = 6, submitBurst = 6;
    double readsPerMinute = 120, readBurst = 60;
};

class ScoreService {
  public:
    using Clock = RateLimiter::Clock;

    ScoreService(ScoreStore& store, ReplayCheck check, ServiceLimits limits = {});

    Reply Submit(const std::string& body, const std::string& address, Clock::time_point now);
    // `limit` is the query's text, when given.
    Reply Top(const std::string& board, const std::optional<std::string>& limit,
              const std::string& address, Clock::time_point now);
    Reply Around(const std::string& board, const std::string& name, const std::string& address,
                 Clock::time_point now);

    const ServiceLimits& Limits() const { return limits_; }

  private:
    std::optional<Reply> Refused(RateLimiter& limiter, const std::string& address,
                                 Clock::time_point now);

    ScoreStore& store_;
    ReplayCheck check_;
    ServiceLimits limits_;
    RateLimiter submits_;
    RateLimiter reads_;
};

// {"error": message}, with the status.
Reply ErrorReply(int status, const std::string& message);

}  // namespace korvana::server
