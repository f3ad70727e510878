// The leaderboard's HTTP client, korvana-http.so, loaded from the program's folder when a game
// is given a leaderboard server: cpp-httplib and the OpenSSL it is built with (3.6 MB of a
// window's memory) stay out of every game without one.
#pragma once

#include <filesystem>
#include <string>

#include "platform/HttpRequests.hpp"

namespace korvana {

class HttpClientModule {
  public:
    static constexpr const char* kFileName = "korvana-http.so";

    // Loads kFileName from `folder`; Error() says why when it cannot. Once loaded it stays
    // until the game ends (OpenSSL is not made to be unloaded).
    explicit HttpClientModule(const std::filesystem::path& folder);

    const std::string& Error() const { return error_; }
    // One request, waiting for its answer; no answer (status 0) without the module.
    HttpAnswer SendAndWait(const std::string& url, const std::string& body, int connectSeconds,
                           int answerSeconds) const;

  private:
    using Send = void (*)(const std::string&, const std::string&, int, int, HttpAnswer&);
    Send send_ = nullptr;
    std::string error_;
};

}  // namespace korvana
