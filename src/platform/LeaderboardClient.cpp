#include "platform/LeaderboardClient.hpp"

#include <algorithm>

#include "platform/Fields.hpp"

namespace korvana {

namespace {

constexpr size_t kDrawableNameLength = 16;

bool Drawable(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-' || c == '_' || c == '.';
}

// A text that is not JSON reads as a discarded value. Every parse of the game goes through a
// view of its text, so that the program holds the parser once.
Json ParseOrDiscarded(std::string_view text) {
    return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

// The server's {"error": "..."}, or the status when it sent something else.
std::string Reason(const HttpAnswer& answer) {
    Json body = ParseOrDiscarded(answer.body);
    if (body.is_object() && body.contains("error") && body["error"].is_string())
        return body["error"].get<std::string>();
    return "status " + std::to_string(answer.status);
}

// Worth another try later: nothing answered, the server is busy or failing, or we asked too often.
bool TryAgainLater(int status) {
    return status == 0 || status == 408 || status == 429 || status >= 500;
}

}  // namespace

std::string DrawableName(std::string_view name) {
    std::string shown;
    for (char c : name.substr(0, kDrawableNameLength))
        shown += Drawable(c) ? c : '?';
    return shown;
}

LeaderboardClient::LeaderboardClient(HttpRequests& http, Log& log, std::string server,
                                     std::string player)
    : http_(http), log_(log), server_(std::move(server)), player_(std::move(player)) {
    while (!server_.empty() && server_.back() == '/')
        server_.pop_back();
}

void LeaderboardClient::SubmitRun(std::string replayJson) {
    Json replay = ParseOrDiscarded(replayJson);
    if (!replay.is_object()) {
        log_.Write("leaderboard: a run's replay is not JSON; not sent");
        return;
    }
    if (queue_.size() >= kMaxQueued) {
        log_.Write("leaderboard: too many runs waiting; the oldest is dropped");
        // The front one may be on its way; its answer will pop it.
        queue_.erase(queue_.begin() + (sending_ ? 1 : 0));
    }
    // The replay goes as it is; the name is escaped by the JSON writer.
    queue_.push_back(Json{{"name", player_}, {"replay", std::move(replay)}}.dump());
}

void LeaderboardClient::RefreshBoard() {
    boardWanted_ = true;
}

void LeaderboardClient::Update(double now) {
    now_ = now;
    http_.Deliver();
    Send(now);
}

void LeaderboardClient::Send(double now) {
    if (boardWanted_ && !askingBoard_) {
        boardWanted_ = false;
        askingBoard_ = true;
        http_.Send(server_ + "/leaderboards/Korvana?limit=" + std::to_string(kBoardSize), "",
                   [this](const HttpAnswer& answer) { BoardAnswered(answer); });
    }
    if (sending_ || queue_.empty() || now < retryAt_)
        return;
    sending_ = true;
    http_.Send(server_ + "/scores", queue_.front(),
               [this](const HttpAnswer& answer) { Answered(answer); });
}

void LeaderboardClient::Answered(const HttpAnswer& answer) {
    sending_ = false;
    if (TryAgainLater(answer.status)) {
        retryAt_ = now_ + retryPause_;
        retryPause_ = std::min(retryPause_ * 2, kLongestRetrySeconds);
        if (answer.status != 0)
            log_.Write("leaderboard: the server will take the run later: " + Reason(answer));
        return;
    }
    queue_.pop_front();
    retryPause_ = kFirstRetrySeconds;
    if (answer.status != 200) {
        log_.Write("leaderboard: the server refused the run: " + Reason(answer));
        return;
    }
    boardWanted_ = true;
    Json body = ParseOrDiscarded(answer.body);
    if (body.is_object() && body.contains("replayed") && body["replayed"].is_number_integer())
        log_.Write("leaderboard: run stored at " + std::to_string(body["replayed"].get<int64_t>()) +
                   " m");
}

void LeaderboardClient::BoardAnswered(const HttpAnswer& answer) {
    askingBoard_ = false;
    if (answer.status != 200)
        return;  // the last board (or the local one) stays
    Json body = ParseOrDiscarded(answer.body);
    if (!body.is_object() || !body.contains("entries") || !body["entries"].is_array())
        return;
    std::vector<BoardEntry> board;
    for (const Json& e : body["entries"]) {
        if (!e.is_object() || !e.value("rank", Json()).is_number_integer() ||
            !e.value("name", Json()).is_string() ||
            !e.value("distance", Json()).is_number_integer()) {
            continue;
        }
        board.push_back({e["rank"].get<int64_t>(), DrawableName(e["name"].get<std::string>()),
                         e["distance"].get<int64_t>()});
        if (board.size() == static_cast<size_t>(kBoardSize))
            break;
    }
    board_ = std::move(board);
    hasBoard_ = true;
    ++boardVersion_;
}

}  // namespace korvana
