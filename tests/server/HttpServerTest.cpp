// The service over real HTTP on a free local port: routes, percent-decoded names, JSON for
// every refusal (httplib's own ones too), and answers a page on another origin may read.
#include <gtest/gtest.h>

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "server/HttpServer.hpp"
#include "server/SqliteScoreStore.hpp"

namespace korvana::testing {
namespace {

using nlohmann::json;

// Each test gets a service of its own with an empty board, listening on the loopback address while
// the test acts as its client. The constructor binds first and then serves on a second thread, and
// a test goes on only if the port is above 0. The destructor stops the server before it joins the
// thread.
class HttpServerTest : public ::testing::Test {
  protected:
    HttpServerTest() {
        // Port 0 asks the system for a free one, so tests running side by side do not collide.
        // Binding before the thread starts means the port is known when the test body runs.
        port = http.Bind("127.0.0.1", 0);
        if (port > 0)
            serving = std::thread([this] { http.Serve(); });
    }
    ~HttpServerTest() override {
        // Must come before the join, which waits until Serve returns. The thread was never started
        // if binding failed, hence the check for joinable.
        http.Stop();
        if (serving.joinable())
            serving.join();
    }
    httplib::Client Client() {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(5);
        return client;
    }
    // Reads through the result, so the caller must first have checked that an answer came at all.
    static json Body(const httplib::Result& result) { return json::parse(result->body); }

    // An in-memory database, gone with the fixture. The store, service and server are declared in
    // the order they refer to each other, so they are destroyed the other way round.
    server::SqliteScoreStore store{":memory:"};
    // Accepts each replay and takes its "metres" as the distance, or 0 if there is none, so a test
    // sets a score through the body it posts.
    server::ScoreService service{store, [](const std::string& replay) {
                                     auto run = json::parse(replay);
                                     return server::CheckedRun{true, "", run.value("metres", 0)};
                                 }};
    server::HttpServer http{service, 2};
    int port = -1;
    std::thread serving;
};

TEST_F(HttpServerTest, SubmitThenReadTheBoardBackByNameAndRank) {
    ASSERT_GT(port, 0);
    auto client = Client();
    auto posted = client.Post("/scores", R"({"name": "Ann Lee", "replay": {"metres": 640}})",
                              "application/json");
    ASSERT_TRUE(posted) << httplib::to_string(posted.error());
    EXPECT_EQ(posted->status, 200) << posted->body;
    // Bob's 900 goes above Ann Lee's 640, so with a limit of 1 he must be the only entry, and she
    // must be second around her own name.
    client.Post("/scores", R"({"name": "Bob", "replay": {"metres": 900}})", "application/json");

    auto top = client.Get("/leaderboards/Korvana?limit=1");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->status, 200);
    EXPECT_EQ(top->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(Body(top), (json{{"entries", {{{"rank", 1}, {"name", "Bob"}, {"distance", 900}}}}}));

    // The name is stored with a space, so it is found only if %20 is decoded before the lookup.
    auto around = client.Get("/leaderboards/Korvana/around/Ann%20Lee");
    ASSERT_TRUE(around);
    EXPECT_EQ(Body(around)["entries"].size(), 2u);
    EXPECT_EQ(Body(around)["entries"][1]["name"], "Ann Lee");
}

TEST_F(HttpServerTest, EveryRefusalIsJsonWithAStatus) {
    ASSERT_GT(port, 0);
    auto client = Client();
    struct Case {
        const char* what;
        httplib::Result result;
        int status;
    };
    // The requests are sent while this table is being filled. The loop below only looks at the
    // answers, by reference, since a Result cannot be copied.
    Case cases[] = {
        {"unknown path", client.Get("/scores/all"), 404},
        {"unknown board", client.Get("/leaderboards/Other"), 404},
        {"bad limit", client.Get("/leaderboards/Korvana?limit=lots"), 400},
        {"bad body", client.Post("/scores", "name=Ann", "application/x-www-form-urlencoded"), 400},
        {"oversized body",
         client.Post("/scores", std::string(service.Limits().maxBodyBytes + 1, ' '),
                     "application/json"),
         413},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(c.result) << c.what << ": " << httplib::to_string(c.result.error());
        EXPECT_EQ(c.result->status, c.status) << c.what;
        // Parsing without exceptions turns a body that is not JSON into a discarded value, so the
        // case fails with its name and body instead of ending the test.
        auto body = json::parse(c.result->body, nullptr, false);
        EXPECT_TRUE(body.is_object() && body.contains("error")) << c.what << ": " << c.result->body;
    }
}

TEST_F(HttpServerTest, APageOnAnotherOriginMayAskAndRead) {
    ASSERT_GT(port, 0);
    auto client = Client();
    // What a browser sends before it posts JSON to another origin, since that content type is not
    // one it may send unasked.
    httplib::Headers preflight = {{"Origin", "https://game.example"},
                                  {"Access-Control-Request-Method", "POST"},
                                  {"Access-Control-Request-Headers", "content-type"}};
    auto asked = client.Options("/scores", preflight);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->status, 204);
    EXPECT_EQ(asked->get_header_value("Access-Control-Allow-Origin"), "*");
    // A missing header reads as an empty string, in which nothing is found, so this also fails if
    // the header is absent.
    EXPECT_NE(asked->get_header_value("Access-Control-Allow-Headers").find("Content-Type"),
              std::string::npos);
    // A plain GET goes out with no preflight, so the permission has to be on the answer itself.
    auto read = client.Get("/leaderboards/Korvana", {{"Origin", "https://game.example"}});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->get_header_value("Access-Control-Allow-Origin"), "*");
}

}  // namespace
}  // namespace korvana::testing
