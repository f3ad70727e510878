/*
 * Saves pictures through the capture function it was given, then copies the message to the
 * clipboard and shows a note with the path. ShareScreenshot writes a new picture each time through
 * SaveScreenshot, while ShareImage takes a file that is already there and captures only when it is
 * missing. When saving fails, both show a note instead and leave the clipboard as it was.
 */
#include "platform/standins/LocalSharing.hpp"

#include <cstdlib>
#include <system_error>

namespace korvana {

namespace fs = std::filesystem;

fs::path PicturesFolder(const fs::path& fallback) {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    if (pictures && *pictures)
        return pictures;
    const char* home = std::getenv("HOME");
    if (home && *home)
        return fs::path(home) / "Pictures";
    return fallback;
}

LocalSharing::LocalSharing(Overlay& overlay, Clipboard& clipboard, ScreenshotWriter capture,
                           fs::path fallback)
    : overlay_(overlay),
      clipboard_(clipboard),
      capture_(std::move(capture)),
      fallback_(std::move(fallback)) {}

bool LocalSharing::Capture(const fs::path& path) {
    std::error_code ignored;
    // The error can be dropped because a folder that could not be made shows up as a failed
    // capture.
    fs::create_directories(path.parent_path(), ignored);
    return capture_(path.string());
}

std::string LocalSharing::SaveScreenshot(std::string_view fileName) {
    // Only a name: the game says what to call the picture, not where to put it.
    fs::path name = fs::path(fileName).filename();
    if (name.empty())
        name = "screenshot";
    // The ending is added, not swapped, and its case counts: "shot.jpg" becomes "shot.jpg.png" and
    // "shot.PNG" becomes "shot.PNG.png".
    if (name.extension() != ".png")
        name += ".png";
    for (const fs::path& folder : {PicturesFolder(fallback_), fallback_}) {
        // An empty folder would put the picture in the working directory. With neither variable
        // set, PicturesFolder returns the fallback too, so both entries are the same.
        if (folder.empty())
            continue;
        std::error_code error;
        fs::path path = fs::absolute(folder / name, error);
        if (!error && Capture(path))
            return path.string();
    }
    overlay_.GetLog().Write("sharing: cannot save " + name.string() + " in " +
                            PicturesFolder(fallback_).string() + " or " + fallback_.string());
    return {};
}

void LocalSharing::ShareScreenshot(std::string_view fileName, std::string_view message,
                                   std::string_view) {
    std::string path = SaveScreenshot(fileName);
    if (path.empty()) {
        overlay_.ShowNote("The screenshot could not be saved");
        return;
    }
    Announce(path, message);
}

void LocalSharing::ShareImage(std::string_view path, std::string_view message, std::string_view) {
    std::error_code error;
    // When the check itself fails, exists returns false with this overload, so the picture counts
    // as missing and is captured.
    if (!fs::exists(path, error) && !Capture(path)) {
        overlay_.GetLog().Write("sharing: cannot save " + std::string(path));
        overlay_.ShowNote("The screenshot could not be saved");
        return;
    }
    Announce(std::string(path), message);
}

void LocalSharing::Announce(const std::string& path, std::string_view message) {
    clipboard_.SetText(std::string(message));
    overlay_.ShowNote("Saved " + path + " \u2014 message copied to the clipboard");
}

}  // namespace korvana
