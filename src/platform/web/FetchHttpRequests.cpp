/*
 * Sends requests with the browser's fetch and hands the answers back later, from Deliver. Send
 * files the callback in waiting_ under a new id and starts the fetch; the page stores the answer
 * under the same id, and Deliver asks for its status, copies the text out and runs the callback.
 * Setting works apart from this, reading one leaderboard setting from the address, the browser's
 * storage or a fallback.
 */
#include "platform/web/FetchHttpRequests.hpp"

#include <emscripten.h>

#include <string>
#include <vector>

namespace korvana {

namespace {

// Answers wait in Module.korvanaFetched by request id until the game takes them.
// clang-format off
EM_JS(void, korvana_fetch_start, (int id, const char* url, const char* body), {
    var fetched = Module.korvanaFetched || (Module.korvanaFetched = {});
    var text = UTF8ToString(body);
    var init = {cache: "no-store"};
    if (text.length) {
        // Without a body the method is left unset, which fetch treats as GET.
        init.method = "POST";
        init.body = text;
        init.headers = {"Content-Type": "application/json"};
    }
    var abort = typeof AbortController !== "undefined" ? new AbortController() : null;
    if (abort) {
        init.signal = abort.signal;
        setTimeout(function() { abort.abort(); }, 15000);
    }
    try {
        fetch(UTF8ToString(url), init)
            .then(function(response) {
                // fetch also succeeds for statuses such as 404, so these arrive with their own
                // number and text; 0 is left for a failed or aborted request.
                return response.text().then(function(answer) {
                    fetched[id] = {status: response.status, text: answer};
                });
            })
            .catch(function() { fetched[id] = {status: 0, text: ""}; });
    } catch (e) {
        fetched[id] = {status: 0, text: ""};
    }
});

// -1 while unanswered; otherwise the status (0: no answer).
EM_JS(int, korvana_fetch_status, (int id), {
    var answer = (Module.korvanaFetched || {})[id];
    return answer ? answer.status : -1;
});

// Like korvana_fetch_take, needs an answer that is already there, so korvana_fetch_status must
// have given 0 or more first.
EM_JS(int, korvana_fetch_length, (int id), {
    return lengthBytesUTF8(Module.korvanaFetched[id].text);
});

EM_JS(void, korvana_fetch_take, (int id, char* buffer, int size), {
    stringToUTF8(Module.korvanaFetched[id].text, buffer, size);
    delete Module.korvanaFetched[id];
});

// The setting's text into buffer (when it fits); returns its length in bytes.
EM_JS(int, korvana_leaderboard_setting, (int which, char* buffer, int size), {
    var key = which ? "player" : "leaderboard";
    var stored = "korvana." + key;
    var value = null;
    try {
        var asked = new URLSearchParams(window.location.search).get(key);
        if (asked !== null) {
            if (asked === "")
                window.localStorage.removeItem(stored);
            else
                window.localStorage.setItem(stored, asked);
            // An empty parameter gives "" and not null, so the fallbacks below are skipped for
            // this visit.
            value = asked;
        } else {
            value = window.localStorage.getItem(stored);
        }
    } catch (e) {
        // Storage refused: the address still counts for this visit.
        value = new URLSearchParams(window.location.search).get(key);
    }
    if (value === null && !which) {
        var meta = document.querySelector('meta[name="korvana-leaderboard"]');
        value = meta ? meta.getAttribute("content") : "";
    }
    if (value === null && which) {
        // The number runs from 1000 to 9999. When storage refuses the name it is still returned,
        // but not remembered.
        value = "Diver-" + (1000 + Math.floor(Math.random() * 9000));
        try { window.localStorage.setItem(stored, value); } catch (e) {}
    }
    value = value || "";
    var length = lengthBytesUTF8(value);
    if (length < size)
        stringToUTF8(value, buffer, size);
    return length;
});
// clang-format on

std::string Setting(int which) {
    // One byte goes to the terminating null, so a setting of 511 bytes fits and one of 512 reads
    // as empty.
    std::vector<char> buffer(512);
    int length = korvana_leaderboard_setting(which, buffer.data(), static_cast<int>(buffer.size()));
    // Longer than any address or name worth using.
    return length < static_cast<int>(buffer.size()) ? std::string(buffer.data(), length) : "";
}

}  // namespace

void FetchHttpRequests::Send(const std::string& url, const std::string& body, Done done) {
    int id = nextId_++;
    waiting_.emplace(id, std::move(done));
    korvana_fetch_start(id, url.c_str(), body.c_str());
}

void FetchHttpRequests::Deliver() {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        int status = korvana_fetch_status(it->first);
        if (status < 0) {
            ++it;
            continue;
        }
        HttpAnswer answer{status, {}};
        std::vector<char> text(static_cast<size_t>(korvana_fetch_length(it->first)) + 1);
        korvana_fetch_take(it->first, text.data(), static_cast<int>(text.size()));
        answer.body.assign(text.data(), text.size() - 1);
        Done done = std::move(it->second);
        // The entry is gone before the callback runs, so the callback may call Send: adding to a
        // std::map leaves the iterator valid, and a new request the loop then reaches is simply
        // still unanswered.
        it = waiting_.erase(it);
        done(answer);
    }
}

PageLeaderboardSettings ReadPageLeaderboardSettings() {
    return {Setting(0), Setting(1)};
}

}  // namespace korvana
