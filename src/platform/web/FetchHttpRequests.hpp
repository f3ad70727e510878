// The page's way to a web service: the browser's fetch, which never blocks the page. Each
// frame's Deliver() collects what has been answered. A request with no answer in 15 seconds
// is given up (status 0), like one the network never carried.
#pragma once

#include <map>

#include "platform/HttpRequests.hpp"

namespace korvana {

class FetchHttpRequests : public HttpRequests {
  public:
    void Send(const std::string& url, const std::string& body, Done done) override;
    void Deliver() override;

  private:
    int nextId_ = 1;
    std::map<int, Done> waiting_;
};

// The page's leaderboard settings: the server from the page's address (?leaderboard=URL,
// remembered in the browser's storage; an empty one forgets it) or else from the page's
// <meta name="korvana-leaderboard" content="URL">; the player's name from ?player=NAME,
// remembered, or else a "Diver-" name made up once and kept.
struct PageLeaderboardSettings {
    std::string server;  // empty: the local leaderboard only
    std::string player;
};
PageLeaderboardSettings ReadPageLeaderboardSettings();

}  // namespace korvana
