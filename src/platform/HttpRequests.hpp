// Asking a web service without ever waiting on it: a request is started and its answer is
// handed back on the game thread in a later frame. The desktop sends from a thread of its own,
// a page through the browser's fetch; tests answer by hand.
#pragma once

#include <functional>
#include <string>

namespace korvana {

struct HttpAnswer {
    int status = 0;  // 0: no answer at all (no network, no server, timed out)
    std::string body;
};

class HttpRequests {
  public:
    using Done = std::function<void(const HttpAnswer&)>;
    virtual ~HttpRequests() = default;
    // `body` empty: a GET; otherwise a POST of JSON. Returns at once.
    virtual void Send(const std::string& url, const std::string& body, Done done) = 0;
    // Calls `done` of every request answered since the last call, on the calling thread.
    virtual void Deliver() = 0;
};

}  // namespace korvana
