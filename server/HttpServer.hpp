// The score service on HTTP (cpp-httplib): the routes of ScoreService.hpp, answers that any
// page may read (the game's page is usually served from elsewhere), bodies capped before they
// are read whole, slow clients cut off.
//
//   HttpServer http(service);
//   int port = http.Bind("0.0.0.0", 8787);   // 0 picks a free port
//   http.Serve();                            // until Stop() from another thread
#pragma once

#include <memory>
#include <string>

#include "server/ScoreService.hpp"

namespace httplib {
class Server;
}

namespace korvana::server {

class HttpServer {
  public:
    // `threads`: requests answered at once (each submission is a replay on one core).
    HttpServer(ScoreService& service, int threads);
    ~HttpServer();

    // The port bound, or -1 when the address or port cannot be had.
    int Bind(const std::string& host, int port);
    // Answers requests until Stop().
    bool Serve();
    void Stop();

  private:
    ScoreService& service_;
    std::unique_ptr<httplib::Server> http_;
};

}  // namespace korvana::server
