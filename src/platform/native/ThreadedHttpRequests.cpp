#include "platform/native/ThreadedHttpRequests.hpp"

#include <httplib.h>

namespace korvana {

HttpAnswer SendAndWait(const std::string& url, const std::string& body) {
    // "http://host:port/path?query": the client is made on what comes before the path.
    size_t schemeEnd = url.find("://");
    size_t pathStart = url.find('/', schemeEnd == std::string::npos ? 0 : schemeEnd + 3);
    if (schemeEnd == std::string::npos || pathStart == std::string::npos)
        return {};
    httplib::Client client(url.substr(0, pathStart));
    if (!client.is_valid())
        return {};
    client.set_connection_timeout(ThreadedHttpRequests::kConnectSeconds, 0);
    client.set_read_timeout(ThreadedHttpRequests::kAnswerSeconds, 0);
    client.set_write_timeout(ThreadedHttpRequests::kAnswerSeconds, 0);
    const std::string path = url.substr(pathStart);
    httplib::Result result =
        body.empty() ? client.Get(path) : client.Post(path, body, "application/json");
    if (!result)
        return {};
    return {result->status, result->body};
}

ThreadedHttpRequests::ThreadedHttpRequests() : worker_([this] { Work(); }) {}

ThreadedHttpRequests::~ThreadedHttpRequests() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        waiting_.clear();
    }
    wake_.notify_one();
    worker_.join();
}

void ThreadedHttpRequests::Send(const std::string& url, const std::string& body, Done done) {
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back({url, body, std::move(done), {}});
    }
    wake_.notify_one();
}

void ThreadedHttpRequests::Deliver() {
    std::deque<Request> answered;
    {
        std::lock_guard lock(mutex_);
        answered.swap(answered_);
    }
    for (Request& r : answered)
        r.done(r.answer);
}

void ThreadedHttpRequests::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
        if (closing_)
            return;
        Request request = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        request.answer = SendAndWait(request.url, request.body);
        lock.lock();
        answered_.push_back(std::move(request));
    }
}

}  // namespace korvana
