// The local stand-ins for the mobile services, together: house ads, a local leaderboard,
// an in-game alert, all drawn with the engine's own interface, and a sharing service of the
// backend's choosing (screenshots saved as files on the desktop, the share sheet in a page).
// They use nothing but the engine, so the desktop window and the web build share them.
//
//   StandInServices standIns(log, clipboard, capture, dataFolder);  // sharing's arguments
//   ... make the game with standIns.services, load its scene ...
//   standIns.Attach(scene);        // the overlay goes over everything the scene has
//   standIns.UseServer(http, url, player);   // with a leaderboard server (optional)
//   standIns.Update(seconds);      // every frame
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/HttpRequests.hpp"
#include "platform/LeaderboardClient.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/Services.hpp"
#include "platform/standins/DialogAlert.hpp"
#include "platform/standins/HouseAds.hpp"
#include "platform/standins/LocalLeaderboard.hpp"
#include "platform/standins/LocalSharing.hpp"
#include "platform/standins/Overlay.hpp"

namespace korvana {

template <class Sharing>
struct StandInServicesWith {
    // The sharing service is made on the overlay with the remaining arguments.
    template <class... SharingArgs>
    explicit StandInServicesWith(Log& log, SharingArgs&&... sharingArgs)
        : log(log), overlay(log), sharing(overlay, std::forward<SharingArgs>(sharingArgs)...) {}
    StandInServicesWith(const StandInServicesWith&) = delete;
    StandInServicesWith& operator=(const StandInServicesWith&) = delete;

    // After the scene is loaded and built: makes the overlay and its panels.
    void Attach(Scene& scene) {
        overlay.Attach(scene);
        ads.BuildPanels();
        games.BuildPanel();
        alert.BuildPanel();
    }
    // While true the game behind gets no input.
    bool PanelOpen() const { return overlay.ModalOpen(); }

    // From now on the leaderboard is the server's at `url`, reached through `http` (which
    // must outlive these services); runs go there under `player`.
    void UseServer(HttpRequests& http, const std::string& url, const std::string& player) {
        server.emplace(http, log, url, player);
        games.UseServer(&*server);
    }
    // Each frame: the server's answers, and the leaderboard panel redrawn when they change it.
    void Update(double seconds) {
        if (!server)
            return;
        server->Update(seconds);
        games.Update();
    }

    Log& log;
    Overlay overlay;
    HouseAds ads{overlay};
    LocalLeaderboard games{overlay};
    Sharing sharing;
    DialogAlert alert{overlay};
    Services services{ads, games, sharing, alert};
    std::optional<LeaderboardClient> server;
};

// The desktop's: screenshots saved as PNG files, the message on the clipboard.
using StandInServices = StandInServicesWith<LocalSharing>;

}  // namespace korvana
