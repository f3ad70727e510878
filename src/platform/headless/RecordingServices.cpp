/*
 * Stores each call as a JSON object with its name and arguments, and reads calls back without
 * removing them.
 */
#include "platform/headless/RecordingServices.hpp"

namespace korvana {

void ServiceCallLog::Add(std::string call, Json args) {
    calls_.push_back(Json{{"call", std::move(call)}, {"args", std::move(args)}});
}

std::vector<Json> ServiceCallLog::TakeNew() {
    // With 5 calls logged and taken_ at 3, this copies the last 2.
    std::vector<Json> out(calls_.begin() + static_cast<long>(taken_), calls_.end());
    taken_ = calls_.size();
    return out;
}

int ServiceCallLog::Count(std::string_view call) const {
    int n = 0;
    for (const auto& c : calls_)
        n += c["call"] == call ? 1 : 0;
    return n;
}

}  // namespace korvana
