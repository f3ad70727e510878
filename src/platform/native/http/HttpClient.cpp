// korvana-http.so: the one request the leaderboard's client makes, with cpp-httplib (and so
// OpenSSL, for https servers). korvana-window loads it only when it is given a leaderboard
// server (HttpClientModule.hpp), so that a game without one maps none of it.
#include <httplib.h>

#include <string>

#include "platform/HttpRequests.hpp"

extern "C" void korvana_http_send(const std::string& url, const std::string& body,
                                  int connectSeconds, int answerSeconds,
                                  korvana::HttpAnswer& answer) {
    answer = {};
    // "http://host:port/path?query": the client is made on what comes before the path.
    size_t schemeEnd = url.find("://");
    size_t pathStart = url.find('/', schemeEnd == std::string::npos ? 0 : schemeEnd + 3);
    if (schemeEnd == std::string::npos || pathStart == std::string::npos)
        return;
    httplib::Client client(url.substr(0, pathStart));
    if (!client.is_valid())
        return;
    client.set_connection_timeout(connectSeconds, 0);
    client.set_read_timeout(answerSeconds, 0);
    client.set_write_timeout(answerSeconds, 0);
    const std::string path = url.substr(pathStart);
    httplib::Result result =
        body.empty() ? client.Get(path) : client.Post(path, body, "application/json");
    if (result)
        answer = {result->status, result->body};
}
