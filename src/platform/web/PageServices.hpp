// The services of the game in a page: the desktop's stand-ins (house ads, the local
// leaderboard, the in-game alert), drawn with the engine over the game, and sharing through
// the browser.
//
//   PageServices services(log, capture);
//   ... make the game with services.services, load its scene ...
//   services.Attach(scene);        // the overlay goes over everything the scene has
#pragma once

#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/Services.hpp"
#include "platform/standins/DialogAlert.hpp"
#include "platform/standins/HouseAds.hpp"
#include "platform/standins/LocalLeaderboard.hpp"
#include "platform/standins/Overlay.hpp"
#include "platform/web/BrowserSharing.hpp"

namespace korvana {

struct PageServices {
    PageServices(Log& log, ScreenCapture capture)
        : overlay(log), sharing(overlay, std::move(capture)) {}
    PageServices(const PageServices&) = delete;
    PageServices& operator=(const PageServices&) = delete;

    // After the scene is loaded and built: makes the overlay and its panels.
    void Attach(Scene& scene) {
        overlay.Attach(scene);
        ads.BuildPanels();
        games.BuildPanel();
        alert.BuildPanel();
    }
    // While true the game behind gets no input.
    bool PanelOpen() const { return overlay.ModalOpen(); }

    Overlay overlay;
    HouseAds ads{overlay};
    LocalLeaderboard games{overlay};
    BrowserSharing sharing;
    DialogAlert alert{overlay};
    Services services{ads, games, sharing, alert};
};

}  // namespace korvana
