// Where a shared message goes on a machine without a share sheet: the system clipboard. The
// desktop window supplies GLFW's; the web build supplies the browser's.
#pragma once

#include <string>

namespace korvana {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
};

}  // namespace korvana
