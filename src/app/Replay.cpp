/*
 * Turns a recorded run into JSON and back. ReplayToJson packs equal delta times in a row into runs
 * and writes an input under the key of its kind; ParseReplay unpacks both, checks them on the way
 * and refuses a bad part with a ReplayError. It reads the delta times before the inputs, since the
 * number of frames bounds the frame an input may name. SceneBuildId hashes a scene's text, so a
 * replay can name the scene it was recorded on.
 */
#include "app/Replay.hpp"

#include <cmath>
#include <cstdio>

#include "platform/SceneLoader.hpp"

namespace korvana {

namespace {

constexpr int kFormat = 1;

struct KindName {
    ReplayInputKind kind;
    const char* key;
};
// Shared by ReadInput and InputToJson, so a key is written and read back under the same spelling.
constexpr KindName kPointerKinds[] = {{ReplayInputKind::Down, "down"},
                                      {ReplayInputKind::Up, "up"},
                                      {ReplayInputKind::Click, "click"}};

[[noreturn]] void Refuse(const std::string& why) {
    throw ReplayError("replay refused: " + why);
}

// The reference points into j and is valid no longer than j is.
const Json& Member(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end())
        Refuse(std::string("\"") + key + "\" is missing");
    return *it;
}

ScreenInfo ReadScreen(const Json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
        Refuse(where + " needs [width, height]");
    const int width = j[0].get<int>(), height = j[1].get<int>();
    if (width < 1 || height < 1 || width > 16384 || height > 16384)
        Refuse(where + " is not a screen size");
    return {width, height};
}

// Expands the runs to one entry per frame: [[0.02, 3], [0.01, 2]] gives five delta times. The
// position in the result is the frame number that the inputs refer to.
std::vector<float> ReadDeltaTimes(const Json& runs, const ReplayLimits& limits) {
    if (!runs.is_array())
        Refuse("\"dt\" needs [[delta time, frames], ...]");
    std::vector<float> out;
    for (const Json& run : runs) {
        if (!run.is_array() || run.size() != 2 || !run[0].is_number() ||
            !run[1].is_number_integer()) {
            Refuse("\"dt\" needs [[delta time, frames], ...]");
        }
        // Narrowed to float before the range check, because the limits are floats. As a double,
        // 0.001 lies just below kShortestReplayFrame and would be refused; as a float it is equal
        // to it and passes.
        const auto dt = static_cast<float>(run[0].get<double>());
        const int64_t frames = run[1].get<int64_t>();
        if (!(dt >= kShortestReplayFrame && dt <= kLongestReplayFrame))
            Refuse("a frame's delta time is out of range: " + run[0].dump());
        // Compares with the room left instead of adding to the total, so a huge count cannot
        // overflow, and does so before the insert, so no memory is asked for beyond the limit.
        // With 107000 of 108000 frames read, a run of 1000 passes and one of 1001 is refused.
        if (frames < 1 || frames > limits.maxFrames - static_cast<int64_t>(out.size()))
            Refuse("more than " + std::to_string(limits.maxFrames) + " frames");
        out.insert(out.end(), static_cast<size_t>(frames), dt);
    }
    return out;
}

// Several inputs may share a frame, but none may come before its predecessor: PlayReplay walks the
// list once and relies on that order. With no frames at all, any input is refused.
ReplayInput ReadInput(const Json& j, int frameCount, int previousFrame) {
    if (!j.is_object())
        Refuse("an input is an object");
    ReplayInput in;
    const Json& frame = Member(j, "frame");
    if (!frame.is_number_integer() || frame.get<int64_t>() < previousFrame ||
        frame.get<int64_t>() >= frameCount) {
        Refuse("an input's frame is out of order or past the last frame: " + frame.dump());
    }
    in.frame = frame.get<int>();
    if (auto between = j.find("between"); between != j.end()) {
        if (!between->is_boolean())
            Refuse("\"between\" is true or false");
        in.betweenFrames = between->get<bool>();
    }
    // The limit of 256 counts bytes, not characters.
    const auto text = [&](const char* key) {
        const Json& v = Member(j, key);
        if (!v.is_string() || v.get_ref<const std::string&>().size() > 256)
            Refuse(std::string("\"") + key + "\" needs a short text");
        return v.get<std::string>();
    };
    // The first kind found decides and the rest of the object is not looked at: an input with both
    // "down" and "up" is read as a "down".
    for (const KindName& k : kPointerKinds) {
        if (j.contains(k.key)) {
            in.kind = k.kind;
            in.target = text(k.key);
            return in;
        }
    }
    if (j.contains("ad")) {
        const std::string outcome = text("ad");
        if (outcome != "completed" && outcome != "skipped")
            Refuse("\"ad\" is \"completed\" or \"skipped\"");
        in.kind =
            outcome == "completed" ? ReplayInputKind::AdCompleted : ReplayInputKind::AdSkipped;
        in.network = text("network");
        in.target = text("placement");
        return in;
    }
    if (j.contains("screen")) {
        in.kind = ReplayInputKind::Screen;
        in.screen = ReadScreen(j["screen"], "an input's \"screen\"");
        return in;
    }
    Refuse("an input of no known kind: " + j.dump());
}

Json DeltaTimeRuns(const std::vector<float>& deltaTimes) {
    Json runs = Json::array();
    // Each pass takes one run and jumps to its end: for the delta times a, a, b the runs are [a,
    // 2] and [b, 1].
    for (size_t i = 0; i < deltaTimes.size();) {
        size_t end = i + 1;
        while (end < deltaTimes.size() && deltaTimes[end] == deltaTimes[i])
            ++end;
        // As a double: the text then reads back as exactly this float.
        runs.push_back(Json::array({static_cast<double>(deltaTimes[i]), end - i}));
        i = end;
    }
    return runs;
}

Json InputToJson(const ReplayInput& in) {
    Json j{{"frame", in.frame}};
    switch (in.kind) {
        case ReplayInputKind::AdCompleted:
        case ReplayInputKind::AdSkipped:
            j["ad"] = in.kind == ReplayInputKind::AdCompleted ? "completed" : "skipped";
            j["network"] = in.network;
            j["placement"] = in.target;
            break;
        case ReplayInputKind::Screen:
            j["screen"] = Json::array({in.screen.width, in.screen.height});
            break;
        // Down, Up and Click, which differ in nothing but their key.
        default:
            for (const KindName& k : kPointerKinds) {
                if (k.kind == in.kind)
                    j[k.key] = in.target;
            }
    }
    // Written only when true; ReadInput takes a missing "between" as false.
    if (in.betweenFrames)
        j["between"] = true;
    return j;
}

}  // namespace

std::string SceneBuildId(std::string_view sceneText) {
    // 64-bit FNV-1a: small, and the same on every target.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : sceneText) {
        // A plain char is signed on some targets: there the byte 0xE9 would be widened with its
        // upper bits set and give another hash. The cast keeps the id the same everywhere.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    // Sixteen digits and the terminating zero; %016llx pads a small hash with zeros, so the id has
    // a fixed length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

Json ReplayToJson(const Replay& replay) {
    Json inputs = Json::array();
    for (const ReplayInput& in : replay.inputs)
        inputs.push_back(InputToJson(in));
    return Json{{"replay", kFormat},
                {"build", replay.build},
                {"seed", replay.seed},
                {"screen", Json::array({replay.screen.width, replay.screen.height})},
                {"profile", replay.profile},
                {"dt", DeltaTimeRuns(replay.deltaTimes)},
                {"inputs", inputs}};
}

Replay ParseReplay(std::string_view text, const ReplayLimits& limits) {
    Json j;
    try {
        j = ParseJson(text);
    } catch (const SceneError& e) {
        // Rethrown as a ReplayError, so a caller meets broken JSON and a bad replay as the same
        // kind of failure.
        Refuse(std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object())
        Refuse("a replay is a JSON object");
    // Checked before the other members, so a replay of another format is refused as such and not
    // for a member it lacks.
    if (Member(j, "replay") != kFormat)
        Refuse("not a replay of format " + std::to_string(kFormat));
    Replay r;
    const Json& build = Member(j, "build");
    const Json& seed = Member(j, "seed");
    if (!build.is_string())
        Refuse("\"build\" needs the scene's build id");
    // The unsigned test turns away -1 and also 7.0, which JSON reads as a floating-point number.
    if (!seed.is_number_unsigned() || seed.get<uint64_t>() > UINT32_MAX)
        Refuse("\"seed\" needs a whole number from 0 to 4294967295");
    r.build = build.get<std::string>();
    r.seed = seed.get<uint32_t>();
    r.screen = ReadScreen(Member(j, "screen"), "\"screen\"");
    r.profile = Member(j, "profile");
    if (!r.profile.is_object())
        Refuse("\"profile\" needs an object of saved values");
    for (const auto& [key, value] : r.profile.items()) {
        // PlayReplay puts these values back with SetInt and SetString, so a value has to be one or
        // the other.
        if (!value.is_number_integer() && !value.is_string())
            Refuse("the profile's \"" + key + "\" is neither a whole number nor a text");
        if (value.is_number_integer() &&
            (value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX)) {
            Refuse("the profile's \"" + key + "\" is out of range");
        }
    }
    r.deltaTimes = ReadDeltaTimes(Member(j, "dt"), limits);
    const Json& inputs = Member(j, "inputs");
    if (!inputs.is_array())
        Refuse("\"inputs\" needs a list");
    if (inputs.size() > static_cast<size_t>(limits.maxInputs))
        Refuse("more than " + std::to_string(limits.maxInputs) + " inputs");
    // A valid input frame runs from 0 to one less than this count.
    const int frames = static_cast<int>(r.deltaTimes.size());
    for (const Json& in : inputs)
        r.inputs.push_back(ReadInput(in, frames, r.inputs.empty() ? 0 : r.inputs.back().frame));
    return r;
}

}  // namespace korvana
