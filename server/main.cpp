// korvana-server: the leaderboard "Korvana", verified by replay. See ScoreService.hpp for what
// it answers and ServerOptions.cpp for how it is started.
#include <csignal>
#include <cstdio>
#include <thread>

#include "server/HttpServer.hpp"
#include "server/ReplayCheck.hpp"
#include "server/ServerOptions.hpp"

namespace {

korvana::server::HttpServer* serving = nullptr;

// Ctrl-C or a service manager's stop: finish the requests under way, then leave.
void StopServing(int) {
    if (serving)
        serving->Stop();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace korvana::server;
    ServerOptions options = ParseServerOptions(argc, argv);
    if (options.help) {
        std::fputs(ServerUsageText(), stdout);
        return 0;
    }
    if (!options.errors.empty()) {
        for (const auto& e : options.errors)
            std::fprintf(stderr, "korvana-server: %s\n", e.c_str());
        std::fputs("Try korvana-server --help.\n", stderr);
        return 2;
    }
    std::unique_ptr<ScoreStore> store;
    try {
        store = OpenScoreStore(options.database);
    } catch (const StoreError& e) {
        std::fprintf(stderr, "korvana-server: %s\n", e.what());
        return 1;
    }
    int threads = options.threads > 0
                      ? options.threads
                      : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    ScoreService service(*store, GameReplayCheck(options.replaySeconds));
    HttpServer http(service, threads);
    int port = http.Bind(options.host, options.port);
    if (port < 0) {
        std::fprintf(stderr, "korvana-server: cannot listen on %s port %d\n", options.host.c_str(),
                     options.port);
        return 1;
    }
    serving = &http;
    std::signal(SIGINT, StopServing);
    std::signal(SIGTERM, StopServing);
    // Printed once listening, so scripts can wait for it (and learn the port with --port 0).
    std::printf("korvana-server: listening on %s port %d, scores in %s\n", options.host.c_str(),
                port,
                options.database.starts_with("postgres") ? "PostgreSQL" : options.database.c_str());
    std::fflush(stdout);
    return http.Serve() ? 0 : 1;
}
