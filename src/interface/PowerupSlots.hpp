// The four powerups in the order the interface lists them everywhere: powerup buttons,
// shop rows and owned counts. The names are also the purchase names the missions hear.
#pragma once

#include <array>
#include <string_view>

#include "flow/SaveManager.hpp"

namespace korvana {

struct PowerupSlot {
    std::string_view name;
    int SaveManager::*count;  // how many the profile holds
};

enum PowerupSlotIndex : int { kExtraSpeedSlot = 0, kShieldSlot, kSonicBlastSlot, kReviveSlot };

inline constexpr std::array<PowerupSlot, 4> kPowerupSlots{{
    {"ExtraSpeed", &SaveManager::extraSpeed},
    {"Shield", &SaveManager::shield},
    {"SonicBlast", &SaveManager::sonicWave},
    {"Revive", &SaveManager::revive},
}};

}  // namespace korvana
