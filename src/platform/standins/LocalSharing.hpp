// The sharing stand-in: screenshots are saved as PNG files in the player's pictures folder, and
// "sharing" one puts the message on the clipboard and says on screen where the picture is.
// The subject is not used: the clipboard holds one text.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/Assets.hpp"
#include "platform/Services.hpp"
#include "platform/standins/Clipboard.hpp"
#include "platform/standins/Overlay.hpp"

namespace korvana {

// The frame as drawn so far (the backend reads its framebuffer back).
using ScreenCapture = std::function<PixelImage()>;
// Writes the frame as drawn so far to a PNG file at the path; false when it cannot.
using ScreenshotWriter = std::function<bool(const std::string& path)>;

// $XDG_PICTURES_DIR if set, else $HOME/Pictures, else `fallback`.
std::filesystem::path PicturesFolder(const std::filesystem::path& fallback);

class LocalSharing : public SharingService {
  public:
    // `fallback`: where pictures go when the pictures folder cannot be made (the data folder).
    LocalSharing(Overlay& overlay, Clipboard& clipboard, ScreenshotWriter capture,
                 std::filesystem::path fallback);

    // The absolute path of the PNG written, or empty (and a log line) when none could be.
    std::string SaveScreenshot(std::string_view fileName) override;
    void ShareScreenshot(std::string_view fileName, std::string_view message,
                         std::string_view subject) override;
    // A picture that is not there (any more) is captured afresh under that path.
    void ShareImage(std::string_view path, std::string_view message,
                    std::string_view subject) override;

  private:
    bool Capture(const std::filesystem::path& path);
    void Announce(const std::string& path, std::string_view message);

    Overlay& overlay_;
    Clipboard& clipboard_;
    ScreenshotWriter capture_;
    std::filesystem::path fallback_;
};

}  // namespace korvana
