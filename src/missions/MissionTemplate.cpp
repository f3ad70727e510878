#include "missions/MissionTemplate.hpp"

namespace korvana {
namespace {

// The manager dispatches by kind, so reaching one of these is a wiring fault: say which
// mission got which update, and change nothing.
[[noreturn]] void Reject(const MissionTemplate& mission, const char* update) {
    throw NotImplementedError(std::string(mission.TypeName()) + " does not take " + update);
}

}  // namespace

void MissionTemplate::UpdateMission(int, int, bool) {
    Reject(*this, "a distance update");
}

void MissionTemplate::UpdateMission(int) {
    Reject(*this, "a numeric update");
}

void MissionTemplate::UpdateMission(const std::string&) {
    Reject(*this, "a named update");
}

}  // namespace korvana
