// The game's side of korvana-server: the player's finished runs go to the server as replays
// (the server replays each one and keeps the distance it reaches), and the board comes back
// for the leaderboard panel. The network is never waited on: runs queue and go one at a time
// as the server answers, a run the server could not take for now (no network, busy, too many
// requests) is tried again later with growing pauses, and a run it refuses (a bad name, a
// replay it will not accept) is dropped with the reason in the log.
//
//   LeaderboardClient board(http, log, "https://scores.example", "Ann");
//   board.SubmitRun(replayText);  // whenever a run is over
//   board.Update(seconds);        // every frame: answers handed out, the next run sent
//   board.Board();                // the last board the server sent, if any
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HttpRequests.hpp"
#include "platform/Log.hpp"

namespace korvana {

struct BoardEntry {
    int64_t rank = 0;
    std::string name;  // as the game may draw it (DrawableName)
    int64_t distance = 0;
};

class LeaderboardClient {
  public:
    static constexpr size_t kMaxQueued = 16;  // past that, the oldest waiting run is dropped
    static constexpr double kFirstRetrySeconds = 5;
    static constexpr double kLongestRetrySeconds = 300;
    static constexpr int kBoardSize = 10;

    // `server` without a trailing slash is fine either way.
    LeaderboardClient(HttpRequests& http, Log& log, std::string server, std::string player);

    void SubmitRun(std::string replayJson);
    // Asks for the best kBoardSize (answered through Board() a few frames later).
    void RefreshBoard();
    // Hands out answers and sends what waits; `now` is any steady clock in seconds.
    void Update(double now);

    // The board as the server last sent it; empty before it ever answered.
    const std::vector<BoardEntry>& Board() const { return board_; }
    bool HasBoard() const { return hasBoard_; }
    // Grows each time a board arrives, so a panel showing it knows to redraw.
    int BoardVersion() const { return boardVersion_; }
    size_t Waiting() const { return queue_.size(); }
    const std::string& Player() const { return player_; }

  private:
    void Send(double now);
    void Answered(const HttpAnswer& answer);
    void BoardAnswered(const HttpAnswer& answer);

    HttpRequests& http_;
    Log& log_;
    std::string server_;
    std::string player_;
    std::deque<std::string> queue_;  // request bodies, oldest first
    bool sending_ = false;
    bool askingBoard_ = false;
    bool boardWanted_ = false;
    double now_ = 0;
    double retryAt_ = 0;
    double retryPause_ = kFirstRetrySeconds;
    bool hasBoard_ = false;
    int boardVersion_ = 0;
    std::vector<BoardEntry> board_;
};

// A name from the server as the game's text may show it: letters, digits, spaces and - _ .
// kept, anything else (a line break, markup, a letter the font lacks) shown as '?', and at
// most 16 characters.
std::string DrawableName(std::string_view name);

}  // namespace korvana
