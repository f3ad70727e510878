// The submarine's states.
#pragma once

#include <array>

#include "platform/Fields.hpp"

namespace korvana {

// What the submarine is doing; drives its frame update.
// `MovinUp` (climbing) keeps its spelling: it is the name the dump and the driver show.
enum class PlayerStatus { Idle, MovinUp, MovingDown, Sinking, Crashed };
// Whether the frame update runs at all (not before a run, between runs, while paused).
enum class PlayerState { Enabled, Disabled };
// What an obstacle does: wreck the submarine, do no harm, or break the shield.
enum class PlayerVulnerability { Enabled, Disabled, Shielded };
// Whether powerups may be used now.
enum class PowerupUsage { Enabled, Disabled };

template <>
struct EnumNames<PlayerStatus> {
    static constexpr std::array<const char*, 5> kNames{"Idle", "MovinUp", "MovingDown", "Sinking",
                                                       "Crashed"};
};
template <>
struct EnumNames<PlayerState> {
    static constexpr std::array<const char*, 2> kNames{"Enabled", "Disabled"};
};
template <>
struct EnumNames<PlayerVulnerability> {
    static constexpr std::array<const char*, 3> kNames{"Enabled", "Disabled", "Shielded"};
};
template <>
struct EnumNames<PowerupUsage> {
    static constexpr std::array<const char*, 2> kNames{"Enabled", "Disabled"};
};

}  // namespace korvana
