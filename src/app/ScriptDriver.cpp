/*
 * Runs a script of JSON commands, one to a line, against a game. Run steps the game itself and
 * works through a stream until it ends, a line fails or the player quits. RunBetweenFrames stores
 * the lines instead, and Tick, called once per frame by whoever owns the frame loop, runs them
 * when no frames are left to wait for. Both go through ExecuteLine, which parses a line, hands it
 * to Execute and turns a failure into a message and a status. Execute finds the handler in
 * kCommands; handlers that let time pass call Advance, which hides the difference between the two
 * ways.
 */
#include "app/ScriptDriver.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <limits>
#include <ostream>

#include "app/Buttons.hpp"
#include "flow/InputManager.hpp"
#include "platform/QuitSignals.hpp"
#include "platform/Saturating.hpp"
#include "platform/SceneLoader.hpp"

namespace korvana {

namespace {

// Status 2 marks a command that is wrong or cannot be carried out; "until" throws 3 when its line
// does not come.
[[noreturn]] void Bad(const std::string& what) {
    throw ScriptDriver::DriverError(2, what);
}

const Json& Member(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end())
        Bad(std::string("missing \"") + key + "\"");
    return *it;
}

}  // namespace

bool OpenScriptFile(const std::string& path, std::ifstream& in) {
    std::error_code ignored;
    // Asked first, because on some systems a folder opens without an error and then reads as an
    // empty script. If the question itself fails, the answer is false and the open below reports
    // the trouble.
    if (std::filesystem::is_directory(path, ignored)) {
        std::fprintf(stderr, "korvana: the script %s is a folder, not a file\n", path.c_str());
        return false;
    }
    in.open(path);
    if (!in) {
        std::fprintf(stderr, "korvana: cannot read the script %s\n", path.c_str());
        return false;
    }
    return true;
}

ScriptDriver::ScriptDriver(Game& game, RecordingLog& log, ServiceCallLog& calls, float dt,
                           std::ostream& out)
    : game_(game), log_(log), calls_(calls), dt_(dt), out_(out) {}

// A new command needs a row here and a handler, which gets the whole command object first and then
// the value under its key.
const ScriptDriver::Command ScriptDriver::kCommands[] = {
    {"frames", &ScriptDriver::Frames},   {"seconds", &ScriptDriver::Seconds},
    {"pointer", &ScriptDriver::Pointer}, {"tap", &ScriptDriver::Tap},
    {"dump", &ScriptDriver::Dump},       {"set", &ScriptDriver::Set},
    {"place", &ScriptDriver::Place},     {"until", &ScriptDriver::Until},
    {"log", &ScriptDriver::Log},
};

// Returns 0 at the end of the script or when the player quits, else the status of the first line
// that failed. Lines after that one are not read.
int ScriptDriver::Run(std::istream& in) {
    size_t number = 0;
    for (std::string line; !QuitSignal() && std::getline(in, line);) {
        // Blank lines are counted as well, so the number in a message matches the line in the
        // script.
        if (int status = ExecuteLine(line, ++number); status != 0)
            return status;
    }
    return 0;
}

void ScriptDriver::RunBetweenFrames(std::istream& in) {
    betweenFrames_ = true;
    for (std::string line; std::getline(in, line);)
        lines_.push_back(line);
}

// Returns true while the script is waiting for frames. After {"frames": 3} three calls return
// true, the first being the one that ran the line, and the fourth goes on with the next line.
// Commands that take no frames run together in one call.
bool ScriptDriver::Tick() {
    while (pendingFrames_ == 0 && next_ < lines_.size()) {
        if (ExecuteLine(lines_[next_], next_ + 1) != 0) {
            // Ends the script: with no lines left, later calls run nothing and return false.
            lines_.clear();
            return false;
        }
        ++next_;
    }
    if (pendingFrames_ > 0) {
        --pendingFrames_;
        return true;
    }
    return false;
}

int ScriptDriver::ExecuteLine(const std::string& line, size_t number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos)
        return 0;
    // The status for exceptions that bring none of their own; a DriverError replaces it.
    int status = 2;
    std::string what;
    try {
        Json command;
        try {
            command = ParseJson(line);
        } catch (const SceneError& e) {
            Bad(e.what());
        }
        Execute(command);
        return 0;
    } catch (const DriverError& e) {
        status = e.status;
        what = e.what();
    } catch (const std::exception& e) {  // a scene refusal, or a value of the wrong kind
        what = e.what();
    }
    // Puts the answers of earlier commands out before the message on the error stream.
    out_.flush();
    std::fprintf(stderr, "korvana: script line %zu: %s\n", number, what.c_str());
    return status;
}

void ScriptDriver::Execute(const Json& c) {
    // Two keys are allowed only when one of them is "path".
    if (!c.is_object() || (c.size() != 1 && !(c.size() == 2 && c.contains("path")))) {
        Bad("a command is an object with one command key (and an optional \"path\")");
    }
    // Of two keys, takes the one that is not "path", whichever comes first. A lone "path" is kept
    // as the key and then refused as an unknown command.
    auto key =
        c.begin().key() == "path" && c.size() == 2 ? std::next(c.begin()).key() : c.begin().key();
    for (const Command& command : kCommands) {
        if (key == command.name)
            return (this->*command.run)(c, c[key]);
    }
    Bad("unknown command \"" + key + "\"");
}

void ScriptDriver::Advance(int frames) {
    if (betweenFrames_) {
        // The frames are counted here and stepped by the owner of the loop; Tick takes one off per
        // call. The sum saturates, so it cannot overflow.
        pendingFrames_ = SaturatingAdd(pendingFrames_, frames);
        return;
    }
    // The quit signal is looked at before every frame, so a long wait ends soon after the player
    // stops it.
    for (int i = 0; i < frames && !QuitSignal(); ++i)
        game_.Frame(dt_);
}

void ScriptDriver::Frames(const Json&, const Json& v) {
    if (!v.is_number_integer() || !FitsIn<int>(v) || v.get<int>() < 0)
        Bad("\"frames\" needs a whole number from 0 to " + std::to_string(kMostFrames));
    Advance(v.get<int>());
}

// Rounds up to whole frames. The slack, a part of a frame, absorbs the error of a float dt: with a
// dt of 0.02, 0.5 seconds come to about 25.0000006 frames, which is 25 with a slack of 1e-6 and
// would be 26 without.
int ScriptDriver::FramesIn(const char* command, const Json& seconds, double slack) const {
    // Beyond the int range a count of frames would be undefined, not merely long.
    const double frames = seconds.is_number() ? std::ceil(seconds.get<double>() / dt_ - slack) : -1;
    // A value that is not a number has become -1 and fails here too. Written as a negated range,
    // the test also catches a NaN, which fails every comparison.
    if (!(frames >= 0 && frames <= kMostFrames)) {
        Bad("\"" + std::string(command) + "\" needs seconds from 0 to " +
            std::to_string(static_cast<long long>(kMostFrames * static_cast<double>(dt_))));
    }
    return static_cast<int>(frames);
}

void ScriptDriver::Seconds(const Json&, const Json& v) {
    Advance(FramesIn("seconds", v, 1e-6));
}

void ScriptDriver::Pointer(const Json&, const Json& v) {
    auto* input = game_.GetScene().FindComponent<InputManager>();
    if (!input)
        Bad("the scene has no InputManager to send pointer events to");
    // Queued for the next frame's input phase, as a finger's press comes (and is recorded).
    if (v == "down") {
        game_.GetScene().GetInput().PointerDownOn(input->gameObject());
    } else if (v == "up") {
        game_.GetScene().GetInput().PointerUpOn(input->gameObject());
    } else {
        Bad("\"pointer\" is \"down\" or \"up\"");
    }
}

void ScriptDriver::Tap(const Json& c, const Json& handler) {
    if (!handler.is_string())
        Bad("\"tap\" needs a handler name such as \"GUIManager.BuySpeed\"");
    std::string wanted = handler.get<std::string>();
    std::string path =
        c.contains("path") && c["path"].is_string() ? c["path"].get<std::string>() : "";
    // The two failures are told apart for the script's author: the handler's button exists but is
    // not active now, or there is none for that name.
    switch (PressButton(game_.GetScene(), wanted, path)) {
        case PressResult::Pressed:
            return;
        case PressResult::NoneActive:
            Bad("no active button is bound to " + wanted);
        case PressResult::NoneBound:
            Bad("no button is bound to " + wanted);
    }
}

void ScriptDriver::Dump(const Json& c, const Json& v) {
    if (!v.is_string())
        Bad("\"dump\" needs a type name (empty for the whole object at \"path\")");
    Json out;
    // The profile is not a component of the scene, so its name is caught before the search for
    // one; Set does the same.
    if (v == "SaveManager") {
        out = DumpProfile();
    } else if (v == "") {
        out = DumpWholeObject(c);
    } else {
        out = DumpComponent(*FindComponent(c, "dump"));
    }
    // One answer to a line, flushed at once, so a program that drives the game through a pipe can
    // wait for it.
    out_ << Json{{"dump", v}, {"fields", out}}.dump() << std::endl;
}

void ScriptDriver::Set(const Json&, const Json& v) {
    if (!v.is_object())
        Bad("\"set\" needs {\"type\", \"field\", \"value\"}");
    const Json& field = Member(v, "field");
    if (!field.is_string())
        Bad("\"field\" needs a field name");
    const Json& value = Member(v, "value");
    if (Member(v, "type") == "SaveManager") {
        SetProfileField(field.get<std::string>(), value);
        return;
    }
    SetField(*FindComponent(v, "type"), field.get<std::string>(), value);
}

// In memory only, as a part of the game changes the profile; saving it stays the game's
// business. The mission slots are arrays the missions share: they take values, never null.
void ScriptDriver::SetProfileField(const std::string& field, const Json& value) {
    if (value.is_null())
        Bad("the profile's \"" + field + "\" cannot be set to null");
    // The value travels as an object with one field, and the profile's DeclareFields walk picks it
    // up. DumpProfile uses the same walk, so the field names in a dump are the ones to use here.
    Json one = Json::object();
    one[field] = value;
    FieldVisitor f = FieldVisitor::Setter(one, game_.GetScene(), "SaveManager");
    game_.Profile().DeclareFields(f);
    f.CheckAllUsed({});
}

void ScriptDriver::Place(const Json&, const Json& v) {
    const Json& path = Member(v, "path");
    const Json& pos = Member(v, "position");
    if (!path.is_string())
        Bad("\"path\" needs an object path");
    GameObject* go = game_.GetScene().Find(path.get<std::string>());
    if (!go)
        Bad("no object at \"" + path.get<std::string>() + "\"");
    // Converting a larger number to float would be undefined, so it is refused first.
    auto fits = [](const Json& j) {
        return j.is_number() && std::abs(j.get<double>()) <= std::numeric_limits<float>::max();
    };
    if (!pos.is_array() || pos.size() < 2 || !fits(pos[0]) || !fits(pos[1]))
        Bad("\"position\" needs [x, y] in a float's range");
    // Only x and y are set; z is kept, and further numbers in "position" are ignored.
    Vec3 at = go->transform().Position();
    go->transform().SetPosition({pos[0].get<float>(), pos[1].get<float>(), at.z});
}

void ScriptDriver::Until(const Json&, const Json& v) {
    const Json& line = Member(v, "log");
    const Json& seconds = Member(v, "seconds");
    if (!line.is_string() || !seconds.is_number())
        Bad("\"until\" needs a log line and seconds");
    // This command steps the game in its own loop, which it must not do where another loop owns
    // the frames.
    if (betweenFrames_)
        Bad("\"until\" runs only headless");
    // Lines logged before the command do not count: with 40 lines there already, the search starts
    // at index 40.
    size_t from = log_.Lines().size();
    // No slack here: a started frame counts as a whole one, so the wait is not cut short by
    // rounding.
    const int frames = FramesIn("until", seconds, 0);
    for (int i = 0; i < frames; ++i) {
        if (QuitSignal())
            return;  // stopped by the player, not a line that failed to come
        game_.Frame(dt_);
        const auto& lines = log_.Lines();
        for (size_t k = from; k < lines.size(); ++k) {
            // The whole line has to match, not a part of it.
            if (lines[k] == line.get<std::string>())
                return;
        }
    }
    // Also reached at once with 0 seconds, as no frame is then played.
    throw DriverError(3, "\"" + line.get<std::string>() + "\" did not appear in time");
}

void ScriptDriver::Log(const Json&, const Json&) {
    Json lines = Json::array();
    for (auto& l : log_.TakeNew())
        lines.push_back(l);
    Json calls = Json::array();
    for (auto& call : calls_.TakeNew())
        calls.push_back(call);
    out_ << Json{{"log", lines}, {"services", calls}}.dump() << std::endl;
}

// Used by "dump", where the type stands under "dump", and by "set", where it stands under "type";
// typeKey says which.
Component* ScriptDriver::FindComponent(const Json& query, const std::string& typeKey) {
    const Json& type = Member(query, typeKey.c_str());
    if (!type.is_string())
        Bad("\"" + typeKey + "\" needs a type name");
    std::string path;
    if (auto given = query.find("path"); given != query.end()) {
        if (!given->is_string())
            Bad("\"path\" needs an object path");
        path = given->get<std::string>();
        // An empty text is what is passed on when no path was given, so one written out is refused
        // instead of being taken for that.
        if (path.empty())
            Bad("no object at \"\"");
    }
    return &FindComponentByType(game_.GetScene(), type.get<std::string>(), path);
}

// Every component under its type name (a second one of a type under "Type 2"), with the
// object's own active flag, its flag in the hierarchy and its position.
Json ScriptDriver::DumpWholeObject(const Json& c) {
    auto path = c.find("path");
    if (path == c.end() || !path->is_string())
        Bad("a dump with an empty type needs the object's \"path\"");
    GameObject* go = game_.GetScene().Find(path->get<std::string>());
    if (!go)
        Bad("no object at \"" + path->get<std::string>() + "\"");
    const Vec3 at = go->transform().Position();
    Json out = {{"activeSelf", go->ActiveSelf()},
                {"activeInHierarchy", go->ActiveInHierarchy()},
                {"position", {at.x, at.y, at.z}}};
    for (const auto& component : go->Components()) {
        std::string key(component->TypeName());
        // Counts up until the key is free: three components of type T become "T", "T 2" and "T 3".
        for (int n = 2; out.contains(key); ++n)
            key = std::string(component->TypeName()) + " " + std::to_string(n);
        out[key] = DumpComponent(*component);
    }
    return out;
}

Json ScriptDriver::DumpProfile() {
    FieldVisitor f = FieldVisitor::Dumper(game_.GetScene());
    game_.Profile().DeclareFields(f);
    return f.Result();
}

}  // namespace korvana
