// The developer log: a line sink. The game writes a handful of fixed lines ("Crashed",
// "Signin", ...); the engine and backends write one-line notes about bad input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvana {

class Log {
  public:
    virtual ~Log() = default;
    virtual void Write(std::string_view line) = 0;
};

// Passes every line on and shows it on standard error too: for what a player must hear of
// even when the game's log goes nowhere they look (headless: a save file that cannot be kept).
class StderrEchoLog : public Log {
  public:
    explicit StderrEchoLog(Log& next) : next_(next) {}
    void Write(std::string_view line) override;

  private:
    Log& next_;
};

// Keeps every line (for the scripted driver and tests) and optionally echoes to stderr.
class RecordingLog : public Log {
  public:
    explicit RecordingLog(bool echo = false) : echo_(echo) {}
    void Write(std::string_view line) override;
    const std::vector<std::string>& Lines() const { return lines_; }
    // Lines written since the last call; the driver's {"log": true} uses it.
    std::vector<std::string> TakeNew();
    bool Contains(std::string_view line) const;

  private:
    bool echo_;
    std::vector<std::string> lines_;
    size_t taken_ = 0;
};

}  // namespace korvana
