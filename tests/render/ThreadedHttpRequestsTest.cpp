// The window's requests to a leaderboard server go out through korvana-http.so, which the
// program loads from its own folder only when it is given a server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/Log.hpp"
#include "platform/native/ThreadedHttpRequests.hpp"
#include "platform/store/ScratchFolder.hpp"

namespace korvana::testing {
namespace {

// Hands the answers over, as the frames do, until `count` came or five seconds passed.
void DeliverUntil(ThreadedHttpRequests& http, const std::vector<HttpAnswer>& answers,
                  size_t count) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (answers.size() < count && std::chrono::steady_clock::now() < end) {
        http.Deliver();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(ThreadedHttpRequestsTest, AsksTheServerThroughTheClientBesideTheProgram) {
    httplib::Server server;
    server.Get("/board", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("[1, 2]", "application/json");
    });
    server.Post("/scores", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 201;
        res.set_content(req.body, "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&server] { server.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    RecordingLog log;
    std::vector<HttpAnswer> answers;
    {
        ThreadedHttpRequests http(std::filesystem::path(KORVANA_BINARY).parent_path(), log);
        auto keep = [&answers](const HttpAnswer& a) { answers.push_back(a); };
        http.Send(base + "/board", "", keep);
        http.Send(base + "/scores", R"({"distance": 5})", keep);
        DeliverUntil(http, answers, 2);
    }
    server.stop();
    serving.join();
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].status, 200);
    EXPECT_EQ(answers[0].body, "[1, 2]");
    EXPECT_EQ(answers[1].status, 201);
    EXPECT_EQ(answers[1].body, R"({"distance": 5})");
}

TEST(ThreadedHttpRequestsTest, WithoutTheClientEveryRequestGoesUnansweredAndTheLogSaysWhy) {
    ScratchFolder folder;
    // A folder with no client, and none at all (which must not send dlopen searching).
    for (const std::filesystem::path& where : {folder.Path(), std::filesystem::path()}) {
        RecordingLog log;
        std::vector<HttpAnswer> answers;
        {
            ThreadedHttpRequests http(where, log);
            http.Send("http://127.0.0.1:9/board", "",
                      [&answers](const HttpAnswer& a) { answers.push_back(a); });
            DeliverUntil(http, answers, 1);
        }
        ASSERT_EQ(log.Lines().size(), 1u) << where;
        EXPECT_NE(log.Lines()[0].find("korvana-http.so"), std::string::npos) << log.Lines()[0];
        ASSERT_EQ(answers.size(), 1u) << where;
        EXPECT_EQ(answers[0].status, 0);
    }
}

}  // namespace
}  // namespace korvana::testing
