// The game-service stand-in: leaderboards kept on this machine for this session. Scores are
// kept whether or not the player is signed in (they are the player's own); seeing the board
// takes a sign-in, as with a real game service. Sign-in and sign-out answer at once.
// With a leaderboard server the panel shows the server's board (names and distances) once it
// has answered, and this machine's scores until then or while the network is down.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/LeaderboardClient.hpp"
#include "platform/Services.hpp"
#include "platform/standins/Overlay.hpp"

namespace korvana {

class LocalLeaderboard : public GameService {
  public:
    static constexpr size_t kKept = 10;
    static constexpr const char* kNoScore = "No score yet";

    explicit LocalLeaderboard(Overlay& overlay) : overlay_(overlay) {}
    // Makes the panel; the overlay must be attached.
    void BuildPanel();

    bool IsInitialised() override { return signedIn_; }
    void Initialise() override;
    void ReportScore(int64_t score, std::string_view leaderboard) override;
    void ShowLeaderboard(std::string_view leaderboard) override;
    void SignOut() override;

    // The server's board, from now on; null goes back to this machine's scores only.
    void UseServer(LeaderboardClient* server) { server_ = server; }
    // Each frame with a server: redraws the open panel when a newer board has come.
    void Update();

  private:
    std::string Lines(std::string_view leaderboard) const;

    Overlay& overlay_;
    LeaderboardClient* server_ = nullptr;
    int shownVersion_ = -1;
    bool signedIn_ = false;
    // Best first, at most kKept per board.
    std::map<std::string, std::vector<int64_t>, std::less<>> boards_;
    GameObject* panel_ = nullptr;
    Text* title_ = nullptr;
    Text* list_ = nullptr;
};

}  // namespace korvana
