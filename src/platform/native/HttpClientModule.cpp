/*
 * Looks up the library's send function once, in the constructor, and SendAndWait calls through
 * that pointer. A failure is not thrown: it leaves send_ null and the reason in error_.
 */
#include "platform/native/HttpClientModule.hpp"

#include <dlfcn.h>

namespace korvana {

HttpClientModule::HttpClientModule(const std::filesystem::path& folder) {
    // A name without a folder would have dlopen search the system's libraries.
    if (!folder.is_absolute()) {
        error_ = std::string("no folder to load ") + kFileName + " from";
        return;
    }
    const std::filesystem::path file = folder / kFileName;
    // RTLD_NOW resolves the library's functions here, so an unresolved one shows up as a load
    // error instead of in the middle of a request.
    if (void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL))
        send_ = reinterpret_cast<Send>(dlsym(module, "korvana_http_send"));
    if (!send_) {
        const char* why = dlerror();
        error_ = why ? why : file.string() + ": not the game's HTTP client";
    }
}

HttpAnswer HttpClientModule::SendAndWait(const std::string& url, const std::string& body,
                                         int connectSeconds, int answerSeconds) const {
    HttpAnswer answer;
    if (send_)
        send_(url, body, connectSeconds, answerSeconds, answer);
    return answer;
}

}  // namespace korvana
