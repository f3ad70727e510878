/*
 * Turns request text into a status and a JSON body, with no knowledge of HTTP. Each request first
 * pays a token to its address's limiter, then has its input checked, and only then reaches the
 * store, whose failures Stored turns into a reply. Submissions and reads have separate limiters,
 * so browsing the board does not use up a player's submissions. The service keeps only a reference
 * to the store, which must outlive it.
 */
#include "server/ScoreService.hpp"

#include <charconv>
#include <nlohmann/json.hpp>

#include "server/PlayerName.hpp"

namespace korvana::server {

namespace {

using Json = nlohmann::json;

Json EntryJson(const RankedEntry& e) {
    return {{"rank", e.rank}, {"name", e.name}, {"distance", e.distance}};
}

Reply EntriesReply(const std::vector<RankedEntry>& entries) {
    Json list = Json::array();
    for (const auto& e : entries)
        list.push_back(EntryJson(e));
    return {200, Json{{"entries", list}}.dump()};
}

// Wall-clock time, because it is stored and compared across restarts; the steady clock used for
// rate limits has no fixed epoch.
int64_t MillisecondsSinceEpoch() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A store that fails is the server's trouble, not the player's: 503, try later.
template <class Answer>
Reply Stored(Answer&& answer) {
    // Only StoreError is caught, and its text is dropped, so the client sees no database details;
    // other exceptions pass through.
    try {
        return answer();
    } catch (const StoreError&) {
        return ErrorReply(503, "the leaderboard is not available; try again later");
    }
}

}  // namespace

// With the replace handler, invalid UTF-8 in the message becomes a replacement character instead
// of making dump() throw.
Reply ErrorReply(int status, const std::string& message) {
    // dump() escapes the message, which may quote what the client sent.
    return {status, Json{{"error", message}}.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

ScoreService::ScoreService(ScoreStore& store, ReplayCheck check, ServiceLimits limits)
    : store_(store),
      check_(std::move(check)),
      limits_(limits),
      submits_(limits.submitsPerMinute, limits.submitBurst),
      reads_(limits.readsPerMinute, limits.readBurst) {}

std::optional<Reply> ScoreService::Refused(RateLimiter& limiter, const std::string& address,
                                           Clock::time_point now) {
    if (limiter.Allow(address, now))
        return std::nullopt;
    Reply reply = ErrorReply(429, "too many requests from this address; try again later");
    // SecondsToWait locks anew after Allow has let go, so another request may have changed the
    // bucket and the answer may be 0; a refusal still asks for at least one second.
    reply.retryAfter = std::max(1, limiter.SecondsToWait(address, now));
    return reply;
}

// The checks run from cheap to costly: rate, size, JSON shape, name, and last the replay. A
// malformed request has therefore already used a token, and a refused name never costs a replay.
Reply ScoreService::Submit(const std::string& body, const std::string& address,
                           Clock::time_point now) {
    if (auto refused = Refused(submits_, address, now))
        return *refused;
    if (body.size() > limits_.maxBodyBytes)
        return ErrorReply(413, "the request is larger than the server takes");
    // With exceptions off, bad JSON comes back as a discarded value, which has to be tested before
    // it is used.
    Json request = Json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (request.is_discarded() || !request.is_object())
        return ErrorReply(400, "the request is not a JSON object");
    auto name = request.find("name");
    auto replay = request.find("replay");
    if (name == request.end() || !name->is_string())
        return ErrorReply(400, "the request has no \"name\" text");
    if (replay == request.end() || !replay->is_object())
        return ErrorReply(400, "the request has no \"replay\" object");
    const std::string player = name->get<std::string>();
    if (auto why = RefuseName(player))
        return ErrorReply(422, *why);

    // Only the replay object is passed on, so a distance placed beside it in the request has no
    // effect.
    CheckedRun outcome = check_(replay->dump());
    if (!outcome.accepted)
        return ErrorReply(422, outcome.reason.empty() ? "replay refused" : outcome.reason);
    return Stored([&] {
        RankedEntry entry = store_.Record(player, outcome.distance, MillisecondsSinceEpoch());
        // The two distances can differ: with 812 stored and a run of 700, "entry" still shows 812
        // while "replayed" shows 700.
        return Reply{200, Json{{"entry", EntryJson(entry)}, {"replayed", outcome.distance}}.dump()};
    });
}

Reply ScoreService::Top(const std::string& board, const std::optional<std::string>& limit,
                        const std::string& address, Clock::time_point now) {
    if (auto refused = Refused(reads_, address, now))
        return *refused;
    if (board != kBoardName)
        return ErrorReply(404, "there is no leaderboard of that name");
    int count = limits_.defaultLimit;
    if (limit) {
        const char* end = limit->data() + limit->size();
        auto [ptr, ec] = std::from_chars(limit->data(), end, count);
        // "25" passes. "25x" stops short of the end, an empty text does not parse, and 0 or
        // anything above maxLimit is out of range; all of these get 400 rather than being clamped.
        if (ec != std::errc() || ptr != end || count < 1 || count > limits_.maxLimit) {
            return ErrorReply(
                400, "limit is a whole number from 1 to " + std::to_string(limits_.maxLimit));
        }
    }
    return Stored([&] { return EntriesReply(store_.Top(count)); });
}

// A name that is allowed but not on the board also gets 200 with an empty list, so 404 here means
// an unknown board only.
Reply ScoreService::Around(const std::string& board, const std::string& name,
                           const std::string& address, Clock::time_point now) {
    if (auto refused = Refused(reads_, address, now))
        return *refused;
    if (board != kBoardName)
        return ErrorReply(404, "there is no leaderboard of that name");
    // A name that could never be stored has no neighbours; say so rather than look.
    if (RefuseName(name))
        return EntriesReply({});
    return Stored([&] { return EntriesReply(store_.Around(name, limits_.aroundSpan)); });
}

}  // namespace korvana::server
