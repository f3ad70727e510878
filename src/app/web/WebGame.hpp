// The game as the page runs it: the shipped scene compiled in, the profile in the browser's
// storage, and the page's answers for what a page does differently from a window.
#pragma once

#include <optional>
#include <string>

#include "app/Game.hpp"
#include "app/ProfileSnapshot.hpp"
#include "app/ReplayRecorder.hpp"
#include "platform/web/BrowserPreferencesStore.hpp"
#include "platform/web/Page.hpp"

namespace korvana {

class WebGame : public PageGame {
  public:
    WebGame(const WindowDevices& devices, Log& log, uint32_t seed);

    // Loads and builds the shipped scene; false (with the reason in the log) when it is bad.
    bool Load();

    Scene& GetScene() override { return game_.GetScene(); }
    bool MayPauseOnFocusLoss() override;
    void AnswerQuit() override;
    void SaveBeforeLeaving() override { game_.SaveProfile(); }

    // What the page's tests observe (StateReport.hpp), as JSON text.
    std::string StateJson();
    // The replay (JSON text) of the page's session up to the end of its last finished run,
    // as --record writes it; empty before a run has finished. The leaderboard takes it here.
    const std::string& LastReplay() const { return lastReplay_; }

  private:
    Log& log_;
    BrowserPreferencesStore store_;
    ProfileSnapshot profile_{store_};
    uint32_t seed_;
    LeaderboardClient* leaderboard_;
    Game game_;
    std::optional<ReplayRecorder> recorder_;
    std::string lastReplay_;
};

}  // namespace korvana
