/*
 * Adapts the game's replay verdict to the service's CheckedRun; the limits are captured by value,
 * so the returned function outlives this call.
 */
#include "server/ReplayCheck.hpp"

#include "app/VerifyReplay.hpp"

namespace korvana::server {

ReplayCheck GameReplayCheck(double maxSeconds) {
    ReplayLimits limits;
    limits.maxWallSeconds = maxSeconds;
    return [limits](const std::string& replayJson) {
        ReplayVerdict verdict = VerifyReplay(replayJson, limits);
        return CheckedRun{verdict.valid, verdict.error, verdict.distance};
    };
}

}  // namespace korvana::server
