// The services of the game in a page: the desktop's stand-ins (house ads, the local
// leaderboard, the in-game alert), drawn with the engine over the game, and sharing through
// the browser.
//
//   PageServices services(log, capture);
//   ... make the game with services.services, load its scene ...
//   services.Attach(scene);        // the overlay goes over everything the scene has
#pragma once

#include "platform/standins/StandInServices.hpp"
#include "platform/web/BrowserSharing.hpp"

namespace korvana {

using PageServices = StandInServicesWith<BrowserSharing>;

}  // namespace korvana
