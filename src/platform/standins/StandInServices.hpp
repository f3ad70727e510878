// The local stand-ins for the mobile services, together: house ads, a local leaderboard,
// screenshots saved as files, an in-game alert, all drawn with the engine's own interface.
// They use nothing but the engine, so the desktop window and the web build share them.
//
//   StandInServices standIns(log, clipboard, capture, dataFolder);
//   ... make the game with standIns.services, load its scene ...
//   standIns.Attach(scene);        // the overlay goes over everything the scene has
#pragma once

#include <filesystem>

#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/Services.hpp"
#include "platform/standins/DialogAlert.hpp"
#include "platform/standins/HouseAds.hpp"
#include "platform/standins/LocalLeaderboard.hpp"
#include "platform/standins/LocalSharing.hpp"
#include "platform/standins/Overlay.hpp"

namespace korvana {

struct StandInServices {
    StandInServices(Log& log, Clipboard& clipboard, ScreenCapture capture,
                    std::filesystem::path dataFolder)
        : overlay(log), sharing(overlay, clipboard, std::move(capture), std::move(dataFolder)) {}
    StandInServices(const StandInServices&) = delete;
    StandInServices& operator=(const StandInServices&) = delete;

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
    LocalSharing sharing;
    DialogAlert alert{overlay};
    Services services{ads, games, sharing, alert};
};

}  // namespace korvana
