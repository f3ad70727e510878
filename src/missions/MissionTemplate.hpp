// A mission: a goal worked towards within one run or over several. Five kinds share this
// interface; each accepts only the updates of its kind and rejects the others with
// NotImplementedError, changing nothing. Missions are passive: the mission manager decides
// which are active and feeds them events.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/Engine.hpp"

namespace korvana {

class NotImplementedError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

class MissionTemplate : public ComponentKind<MissionTemplate> {
  public:
    static constexpr const char* kTypeName = "MissionTemplate";
    virtual void UpdateMission(int distance, int collectedCoins, bool powerupUsed);
    virtual void UpdateMission(int missionValue);
    virtual void UpdateMission(const std::string& missionValue);
    // Marks the mission done or not (the odd spelling is the name every mission kind uses).
    virtual void SetCompletition(bool toValue) = 0;
    virtual bool IsCompleted() const = 0;
    virtual void SetStoredValue(int savedValue) = 0;
    virtual int MissionData() const = 0;
    virtual std::string MissionDescription() const = 0;
    virtual std::string MissionStatus() const = 0;
};

}  // namespace korvana
