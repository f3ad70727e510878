// The desktop's way to a web service: requests go out one after another from a thread of
// their own (through korvana-http.so, HttpClientModule.hpp), so a slow or absent server never holds
// a frame; answers wait for the game thread's Deliver(). Closing waits for the request under way,
// at most its timeouts.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/HttpRequests.hpp"
#include "platform/Log.hpp"
#include "platform/native/HttpClientModule.hpp"

namespace korvana {

class ThreadedHttpRequests : public HttpRequests {
  public:
    static constexpr int kConnectSeconds = 3;
    static constexpr int kAnswerSeconds = 15;  // a submission is a whole replay on the server

    // The client is loaded from `moduleFolder` (the program's); without it every request goes
    // unanswered, which `log` is told once.
    ThreadedHttpRequests(const std::filesystem::path& moduleFolder, Log& log);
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

    const HttpClientModule client_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> waiting_;
    std::deque<Request> answered_;
    bool closing_ = false;
    std::thread worker_;
};

}  // namespace korvana
