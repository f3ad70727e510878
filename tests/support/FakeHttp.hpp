// Requests that go nowhere until the test answers them; answers are handed out at the next
// Deliver(), as a real backend hands them out in a later frame.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/HttpRequests.hpp"

namespace korvana::testing {

class FakeHttp : public HttpRequests {
  public:
    struct Sent {
        std::string url;
        std::string body;
        Done done;
        bool answered = false;
    };

    void Send(const std::string& url, const std::string& body, Done done) override {
        sent.push_back({url, body, std::move(done)});
    }
    void Deliver() override {
        auto ready = std::move(ready_);
        ready_.clear();
        for (auto& [done, answer] : ready)
            done(answer);
    }
    // Answers the request sent `index`-th (from 0).
    void Answer(size_t index, int status, std::string body = "") {
        sent.at(index).answered = true;
        ready_.push_back({sent.at(index).done, HttpAnswer{status, std::move(body)}});
    }
    size_t Unanswered() const {
        size_t n = 0;
        for (const auto& s : sent)
            n += s.answered ? 0 : 1;
        return n;
    }

    std::vector<Sent> sent;

  private:
    std::vector<std::pair<Done, HttpAnswer>> ready_;
};

}  // namespace korvana::testing
