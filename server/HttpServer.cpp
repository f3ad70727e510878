/*
 * Puts the score service on HTTP. The constructor sets the limits and routes; each route hands the
 * request's text, the sender's address and the current time to the service, and Answer writes the
 * reply as JSON. Handlers run on the pool's threads and share one service, so its methods can be
 * called at the same time. They also capture this object, which must outlive serving. Bind has to
 * succeed before Serve, which blocks until Stop.
 */
#include "server/HttpServer.hpp"

#include <httplib.h>

namespace korvana::server {

namespace {

void Answer(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    if (reply.retryAfter > 0)
        res.set_header("Retry-After", std::to_string(reply.retryAfter));
    res.set_content(reply.body, "application/json");
}

}  // namespace

HttpServer::HttpServer(ScoreService& service, int threads)
    : service_(service), http_(std::make_unique<httplib::Server>()) {
    auto& http = *http_;
    const size_t poolSize = static_cast<size_t>(threads < 1 ? 1 : threads);
    // httplib calls this when it starts listening, after the constructor has returned, hence the
    // copy of the size; it owns and deletes the pool.
    http.new_task_queue = [poolSize] { return new httplib::ThreadPool(poolSize); };
    // Past this the body is not read, and the error handler below says why.
    http.set_payload_max_length(service_.Limits().maxBodyBytes);
    http.set_read_timeout(5, 0);
    http.set_write_timeout(5, 0);
    // A kept-open connection occupies a pool thread, so it is closed after 20 requests to let
    // others in.
    http.set_keep_alive_max_count(20);
    http.set_default_headers({{"Access-Control-Allow-Origin", "*"},
                              {"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
                              {"Access-Control-Allow-Headers", "Content-Type"},
                              {"Access-Control-Max-Age", "86400"},
                              {"Cache-Control", "no-store"}});

    http.Post("/scores", [this](const httplib::Request& req, httplib::Response& res) {
        Answer(res, service_.Submit(req.body, req.remote_addr, ScoreService::Clock::now()));
    });
    http.Get(R"(/leaderboards/([^/]+))",
             [this](const httplib::Request& req, httplib::Response& res) {
                 // Stays empty when the parameter is absent, so the service can tell that from an
                 // empty text.
                 std::optional<std::string> limit;
                 if (req.has_param("limit"))
                     limit = req.get_param_value("limit");
                 Answer(res, service_.Top(req.matches[1], limit, req.remote_addr,
                                          ScoreService::Clock::now()));
             });
    http.Get(R"(/leaderboards/([^/]+)/around/([^/]+))",
             [this](const httplib::Request& req, httplib::Response& res) {
                 // The path arrives percent-decoded ("Ann%20Lee" is "Ann Lee").
                 Answer(res, service_.Around(req.matches[1], req.matches[2], req.remote_addr,
                                             ScoreService::Clock::now()));
             });
    // A page on another origin asks before it posts JSON.
    http.Options(R"(/.*)",
                 [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    // Whatever httplib refuses by itself (an unknown path, a body too large, a bad request)
    // still answers JSON.
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // httplib also runs this for error statuses the routes set themselves; their body is
        // already written and must survive.
        if (!res.body.empty())
            return;
        const char* message = res.status == 404   ? "no such resource"
                              : res.status == 413 ? "the request is larger than the server takes"
                                                  : "the request was not understood";
        Answer(res, ErrorReply(res.status, message));
    });
    http.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            Answer(res, ErrorReply(500, "the server failed on this request"));
        });
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the whole
// type to delete it.
HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port) {
    if (port == 0)
        return http_->bind_to_any_port(host);
    return http_->bind_to_port(host, port) ? port : -1;
}

bool HttpServer::Serve() {
    return http_->listen_after_bind();
}

void HttpServer::Stop() {
    http_->stop();
}

}  // namespace korvana::server
