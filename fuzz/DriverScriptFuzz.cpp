// Driver scripts on the shipped scene: any bytes run, or stop with a refusal and its exit
// status. Scripts that ask for more frames than a fuzz input should take are passed over, as
// long as the driver would accept them (it refuses counts that do not fit before running).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzGame.hpp"
#include "app/ScriptDriver.hpp"

namespace {

constexpr double kFramesPerInput = 600;
constexpr float kDt = 1.0f / 60;

// The frames one command would run, as far as it says.
double FramesAsked(const korvana::Json& command) {
    if (!command.is_object())
        return 0;
    auto count = [](const korvana::Json& j, double scale) {
        return j.is_number() ? j.get<double>() * scale : 0.0;
    };
    double frames = 0;
    if (auto f = command.find("frames"); f != command.end())
        frames += count(*f, 1);
    if (auto s = command.find("seconds"); s != command.end())
        frames += count(*s, 1 / kDt);
    if (auto u = command.find("until"); u != command.end() && u->is_object()) {
        if (auto s = u->find("seconds"); s != u->end())
            frames += count(*s, 1 / kDt);
    }
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korvana;
    const std::string script(reinterpret_cast<const char*>(data), size);
    double frames = 0;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        try {
            frames += FramesAsked(ParseJson(line));
        } catch (const SceneError&) {
        }
    }
    // Beyond the int range the driver refuses at once, which is worth running.
    if (frames > kFramesPerInput && frames < 2147483647.0)
        return 0;

    fuzz::FuzzGame g;
    g.LoadShippedScene();
    ServiceCallLog calls;
    std::ostringstream out;
    ScriptDriver driver(g.game, g.log, calls, kDt, out);
    std::istringstream in(script);
    driver.Run(in);
    return 0;
}
