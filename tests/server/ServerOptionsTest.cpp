// korvana-server's command line: the defaults start a working server with nothing given, and
// every bad value is named.
#include <gtest/gtest.h>

#include <vector>

#include "server/ServerOptions.hpp"

namespace korvana::testing {
namespace {

server::ServerOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "korvana-server");
    return server::ParseServerOptions(static_cast<int>(args.size()),
                                      const_cast<char**>(args.data()));
}

TEST(ServerOptionsTest, NothingGivenListensOnTheUsualPortWithAFileBeside) {
    auto o = Parse({});
    EXPECT_TRUE(o.errors.empty());
    EXPECT_EQ(o.port, 8787);
    EXPECT_EQ(o.database, "korvana-scores.sqlite");
    auto given = Parse({"--port", "0", "--database", "postgresql://k@db/k", "--threads", "3",
                        "--replay-seconds", "2.5", "--host", "127.0.0.1"});
    EXPECT_TRUE(given.errors.empty());
    EXPECT_EQ(given.port, 0);
    EXPECT_EQ(given.database, "postgresql://k@db/k");
    EXPECT_EQ(given.threads, 3);
    EXPECT_DOUBLE_EQ(given.replaySeconds, 2.5);
}

TEST(ServerOptionsTest, BadValuesAreNamed) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--port", "65536"}, "--port needs a number from 0 to 65535"},
        {{"--port", "80x"}, "--port needs a number from 0 to 65535"},
        {{"--port"}, "--port needs a value"},
        {{"--threads", "0"}, "--threads needs a number from 1 to 256"},
        {{"--replay-seconds", "0"}, "--replay-seconds needs seconds from 0.1 to 600"},
        {{"--database", ""}, "--database needs a file or a postgresql:// address"},
        {{"--verbose"}, "unknown option --verbose"},
    };
    for (const auto& c : cases) {
        auto o = Parse(c.args);
        ASSERT_EQ(o.errors.size(), 1u) << c.error;
        EXPECT_EQ(o.errors[0], c.error);
    }
}

}  // namespace
}  // namespace korvana::testing
