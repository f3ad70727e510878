// The game-service stand-in: leaderboards kept on this machine for this session. Scores are
// kept whether or not the player is signed in (they are the player's own); seeing the board
// takes a sign-in, as with a real game service. Sign-in and sign-out answer at once.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Services.hpp"
#include "platform/standins/Overlay.hpp"

namespace korvana {

class LocalLeaderboard : public GameService {
  public:
    static constexpr size_t kKept = 10;

    explicit LocalLeaderboard(Overlay& overlay) : overlay_(overlay) {}
    // Makes the panel; the overlay must be attached.
    void BuildPanel();

    bool IsInitialised() override { return signedIn_; }
    void Initialise() override;
    void ReportScore(int64_t score, std::string_view leaderboard) override;
    void ShowLeaderboard(std::string_view leaderboard) override;
    void SignOut() override;

  private:
    Overlay& overlay_;
    bool signedIn_ = false;
    // Best first, at most kKept per board.
    std::map<std::string, std::vector<int64_t>, std::less<>> boards_;
    GameObject* panel_ = nullptr;
    Text* title_ = nullptr;
    Text* list_ = nullptr;
};

}  // namespace korvana
