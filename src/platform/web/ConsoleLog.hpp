// The developer log in a page: one console line per log line.
#pragma once

#include "platform/Log.hpp"

namespace korvana {

class ConsoleLog : public Log {
  public:
    void Write(std::string_view line) override;
};

}  // namespace korvana
