/*
 * Moves each request from waiting_ through the worker's blocking call to answered_, where Deliver
 * picks it up. The mutex guards both queues and closing_.
 */
#include "platform/native/ThreadedHttpRequests.hpp"

namespace korvana {

ThreadedHttpRequests::ThreadedHttpRequests(const std::filesystem::path& moduleFolder, Log& log)
    : client_(moduleFolder) {
    if (!client_.Error().empty())
        log.Write("leaderboard: no way to the server (" + client_.Error() + ")");
    // Started last, when the members Work uses are ready.
    worker_ = std::thread([this] { Work(); });
}

ThreadedHttpRequests::~ThreadedHttpRequests() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        // Requests not yet begun are dropped, and their `done` is never called.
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
    // Callbacks run on the caller's thread without the lock, so `done` may call Send without
    // deadlock.
    for (Request& r : answered)
        r.done(r.answer);
}

void ThreadedHttpRequests::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The condition is tested before sleeping, so a Send made before the worker gets here is
        // not missed.
        wake_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
        if (closing_)
            return;
        Request request = std::move(waiting_.front());
        waiting_.pop_front();
        // Unlocked during the request, or Send and Deliver would block until the server answers.
        lock.unlock();
        request.answer =
            client_.SendAndWait(request.url, request.body, kConnectSeconds, kAnswerSeconds);
        lock.lock();
        answered_.push_back(std::move(request));
    }
}

}  // namespace korvana
