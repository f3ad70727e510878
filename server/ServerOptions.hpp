// The command line of korvana-server.
#pragma once

#include <string>
#include <vector>

namespace korvana::server {

struct ServerOptions {
    std::string host = "0.0.0.0";
    int port = 8787;
    std::string database = "korvana-scores.sqlite";  // or postgresql://...
    int threads = 0;                                 // 0: one per core
    double replaySeconds = 10;                       // longest a replay may take to play back
    bool help = false;
    std::vector<std::string> errors;
};

ServerOptions ParseServerOptions(int argc, char** argv);
const char* ServerUsageText();

}  // namespace korvana::server
