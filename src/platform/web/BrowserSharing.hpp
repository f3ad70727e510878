// Sharing in a browser: a screenshot is kept in the page as PNG under its file name (a page
// has no pictures folder), and sharing one opens the phone's share sheet with the picture where
// the browser can share files, or else downloads it. The share sheet needs a secure page
// (https or localhost); a page opened over plain http on the LAN downloads instead.
#pragma once

#include <set>
#include <string>

#include "platform/Services.hpp"
#include "platform/standins/LocalSharing.hpp"
#include "platform/standins/Overlay.hpp"

namespace korvana {

class BrowserSharing : public SharingService {
  public:
    BrowserSharing(Overlay& overlay, ScreenCapture capture)
        : overlay_(overlay), capture_(std::move(capture)) {}

    // The name the picture is kept under ("korvana.png"), or empty (and a log line) when the
    // frame could not be captured.
    std::string SaveScreenshot(std::string_view fileName) override;
    void ShareScreenshot(std::string_view fileName, std::string_view message,
                         std::string_view subject) override;
    // A picture not kept (any more) is captured afresh under that name.
    void ShareImage(std::string_view path, std::string_view message,
                    std::string_view subject) override;

  private:
    void Share(const std::string& name, std::string_view message, std::string_view subject);

    Overlay& overlay_;
    ScreenCapture capture_;
    std::set<std::string, std::less<>> kept_;  // the names the page keeps a picture under
};

}  // namespace korvana
