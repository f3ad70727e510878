// The scripted driver: one JSON command per line, run in order against a headless game.
//
//   {"frames": N}  {"seconds": S}           advance
//   {"pointer": "down"|"up"}                 a pointer event on the input area (taken in
//                                            the next frame's input phase)
//   {"tap": "GUIManager.BuySpeed"}           press the first active button bound to that
//                                            handler ("path" picks one button)
//   {"dump": "LevelGenerator"}               one JSON line with the declared fields of the
//                                            first component of that type ("path" picks the
//                                            object); "SaveManager" prints the profile;
//                                            "" with a "path", the whole object
//   {"set": {"type": T, "field": F, "value": V}}   ("path" optional); "SaveManager" sets a
//                                            profile field in memory
//   {"place": {"path": P, "position": [x, y]}}
//   {"until": {"log": "Crashed", "seconds": 60}}   advance until that log line appears
//   {"log": true}                            the log lines and service calls since last time
//
// An unknown command, object, type or field stops the driver with a message on standard
// error (exit status 2); an `until` that runs out of time exits with 3. Every output line is
// flushed at once, so another program can drive the game interactively.
#pragma once

#include <fstream>
#include <iosfwd>
#include <limits>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "platform/headless/RecordingServices.hpp"

namespace korvana {

// Opens a script file for reading; false, with the reason on standard error, when it cannot
// be read (a folder opens but reads nothing, which would pass for an empty script).
bool OpenScriptFile(const std::string& path, std::ifstream& in);

class ScriptDriver {
  public:
    ScriptDriver(Game& game, RecordingLog& log, ServiceCallLog& calls, float dt, std::ostream& out);
    // Runs every line of `in`; returns the exit status.
    int Run(std::istream& in);
    // In a window the frames are the window's: the script is read now and Tick, called
    // before each frame, runs its commands until one asks for frames to pass. False once the
    // script is done (or stopped by a bad line).
    void RunBetweenFrames(std::istream& in);
    bool Tick();
    // One line of the script, numbered from 1: a blank line does nothing, a bad one is
    // reported on standard error with its number. Returns the exit status (0: carry on).
    int ExecuteLine(const std::string& line, size_t number);
    // One command; throws DriverError on a bad one.
    void Execute(const Json& command);

    class DriverError : public std::runtime_error {
      public:
        DriverError(int status, const std::string& what)
            : std::runtime_error(what), status(status) {}
        int status;
    };

  private:
    // Each command is one member, found by its key; a new command is a member and a line in
    // the table (ScriptDriver.cpp).
    struct Command {
        const char* name;
        void (ScriptDriver::*run)(const Json& command, const Json& value);
    };
    static const Command kCommands[];

    void Frames(const Json& command, const Json& value);
    void Seconds(const Json& command, const Json& value);
    // The frames that `seconds` take at this frame time; a refusal naming `command` when that
    // is negative or more than kMostFrames. `slack` forgives a rounding error above a frame.
    int FramesIn(const char* command, const Json& seconds, double slack) const;
    void Pointer(const Json& command, const Json& value);
    void Tap(const Json& command, const Json& value);
    void Dump(const Json& command, const Json& value);
    void Set(const Json& command, const Json& value);
    void Place(const Json& command, const Json& value);
    void Until(const Json& command, const Json& value);
    void Log(const Json& command, const Json& value);

    void Advance(int frames);
    Component* FindComponent(const Json& query, const std::string& typeKey);
    Json DumpProfile();
    Json DumpWholeObject(const Json& command);
    void SetProfileField(const std::string& field, const Json& value);

    Game& game_;
    RecordingLog& log_;
    ServiceCallLog& calls_;
    float dt_;
    std::ostream& out_;
    static constexpr int kMostFrames = std::numeric_limits<int>::max();
    bool betweenFrames_ = false;
    int pendingFrames_ = 0;
    std::vector<std::string> lines_;
    size_t next_ = 0;
};

}  // namespace korvana
