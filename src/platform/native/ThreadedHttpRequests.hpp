// The desktop's way to a web service: requests go out one after another from a thread of
// their own (cpp-httplib), so a slow or absent server never holds a frame; answers wait for
// the game thread's Deliver(). Closing waits for the request under way, at most its timeouts.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/HttpRequests.hpp"

namespace korvana {

class ThreadedHttpRequests : public HttpRequests {
  public:
    static constexpr int kConnectSeconds = 3;
    static constexpr int kAnswerSeconds = 15;  // a submission is a whole replay on the server

    ThreadedHttpRequests();
    ~ThreadedHttpRequests() override;

    void Send(const std::string& url, const std::string& body, Done done) override;
    void Deliver() override;

  private:
    struct Request {
        std::string url;
        std::string body;
        Done done;
        HttpAnswer answer;
    };
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> waiting_;
    std::deque<Request> answered_;
    bool closing_ = false;
    std::thread worker_;
};

// One request, waiting for its answer (the worker's; also the command-line tools').
HttpAnswer SendAndWait(const std::string& url, const std::string& body);

}  // namespace korvana
