/*
 * Keeps a sorted score list per board name and draws either that list or the server's board as one
 * text of several lines. ReportScore fills the lists, ShowLeaderboard writes the title and rows
 * and opens the panel, and Update rewrites the rows of an open panel when the server's version has
 * moved. The last two share shownVersion_, the version last drawn. BuildPanel must come before
 * both.
 */
#include "platform/standins/LocalLeaderboard.hpp"

#include <algorithm>
#include <functional>

namespace korvana {

using namespace overlay_colours;

void LocalLeaderboard::BuildPanel() {
    panel_ = &overlay_.AddModalPanel("Leaderboard", {620, 600});
    title_ = &overlay_.AddLabel(*panel_, "Title", {0, 245}, {560, 60}, 40, kTitle);
    list_ = &overlay_.AddLabel(*panel_, "Scores", {0, 10}, {420, 380}, 28);
    GameObject* panel = panel_;
    overlay_.AddButton(*panel_, "Close", "Close", {0, -232}, {220, Overlay::kButtonHeight},
                       [this, panel] { overlay_.Hide(*panel); });
}

void LocalLeaderboard::Initialise() {
    if (signedIn_)
        return;
    signedIn_ = true;
    overlay_.ShowNote("Signed in to the local leaderboard");
}

void LocalLeaderboard::SignOut() {
    if (!signedIn_)
        return;
    signedIn_ = false;
    overlay_.ShowNote("Signed out of the local leaderboard");
}

// A best distance of 0 (a new profile's start-up report) is no score: it stays off the board.
void LocalLeaderboard::ReportScore(int64_t score, std::string_view leaderboard) {
    if (score <= 0)
        return;
    // The map's transparent comparison looks the name up without making a string; one is made only
    // for a new board.
    auto board = boards_.find(leaderboard);
    if (board == boards_.end())
        board = boards_.emplace(std::string(leaderboard), std::vector<int64_t>{}).first;
    std::vector<int64_t>& scores = board->second;
    // Finds the first lower score, which keeps the list descending and equal scores side by side:
    // 50 added to 90, 50, 20 gives 90, 50, 50, 20.
    scores.insert(std::upper_bound(scores.begin(), scores.end(), score, std::greater<>()), score);
    // The eleventh entry is cut, which is the new score itself when it is no better than the ten
    // before it.
    if (scores.size() > kKept)
        scores.resize(kKept);
}

void LocalLeaderboard::ShowLeaderboard(std::string_view leaderboard) {
    if (!overlay_.CanShow("leaderboard"))
        return;
    if (!signedIn_) {
        overlay_.ShowNote("Sign in to see the leaderboard");
        return;
    }
    title_->text = std::string(leaderboard);
    if (server_) {
        server_->RefreshBoard();
        // The rows below show what is known now; an answer that comes later moves the version, and
        // Update then redraws.
        shownVersion_ = server_->BoardVersion();
    }
    list_->text = Lines(leaderboard);
    overlay_.Show(*panel_);
}

void LocalLeaderboard::Update() {
    if (!server_ || server_->BoardVersion() == shownVersion_ || !panel_->ActiveInHierarchy())
        return;
    shownVersion_ = server_->BoardVersion();
    // The title holds the board's name exactly as it was asked for, so it serves as the key here.
    list_->text = Lines(title_->text);
}

std::string LocalLeaderboard::Lines(std::string_view leaderboard) const {
    // One line a row; the player's own rows say so.
    std::string lines;
    const auto addRow = [&lines](int64_t rank, std::string_view name, int64_t distance, bool own) {
        lines += (lines.empty() ? "" : "\n") + std::to_string(rank) + ".   ";
        if (!name.empty())
            lines += std::string(name) + "   ";
        lines += std::to_string(distance) + (own ? "   < you" : "");
    };
    // The server's rows are the same whatever board name was passed; the name matters only for the
    // local lists.
    if (server_ && server_->HasBoard()) {
        for (const BoardEntry& e : server_->Board())
            addRow(e.rank, e.name, e.distance, e.name == server_->Player());
        return lines.empty() ? kNoScore : lines;
    }
    auto board = boards_.find(leaderboard);
    if (board == boards_.end() || board->second.empty())
        return kNoScore;
    // Every score here is this player's; the best of them is the one the board ranks.
    int rank = 1;
    for (int64_t score : board->second) {
        addRow(rank, "", score, rank == 1);
        ++rank;
    }
    return lines;
}

}  // namespace korvana
