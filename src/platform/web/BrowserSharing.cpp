/*
 * Captures a picture as RGBA, has the page encode and hold it as a PNG file, and offers that file
 * for sharing or download. ShareScreenshot takes a new picture each time, while ShareImage reuses
 * one whose name is in kept_; both end in Share, which turns the page's answer into a note for the
 * player. PictureName makes the name used both in kept_ and in the page's own table, so the two
 * lookups agree.
 */
#include "platform/web/BrowserSharing.hpp"

#include <emscripten.h>

#include <filesystem>

namespace korvana {

namespace {

// The numbers are those korvana_share_png returns, so a change in one needs the same change in the
// other.
enum class Shared { Failed = 0, ShareSheet = 1, Downloaded = 2 };

// The page keeps each screenshot as a PNG file under its name, in Module.korvanaShots, made
// by the browser's own encoder (a canvas holding the picture, read back as PNG): the program
// carries no PNG writer. A picture that cannot be made leaves its name with none.
// clang-format off
EM_JS(int, korvana_keep_png, (const unsigned char* rgba, int width, int height, const char* name), {
    var shots = Module.korvanaShots || (Module.korvanaShots = {});
    var fileName = UTF8ToString(name);
    delete shots[fileName];
    try {
        var canvas = document.createElement("canvas");
        canvas.width = width;
        canvas.height = height;
        // Four bytes to a pixel: a picture of 2 by 3 takes 24. Building one typed array from
        // another copies the bytes, so the image does not depend on the program's memory
        // afterwards.
        var pixels = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4));
        canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
        // The part after the comma is base64, and atob gives one character for each byte; an empty
        // result counts as a failure.
        var text = atob(canvas.toDataURL("image/png").split(",")[1] || "");
        if (!text.length)
            return 0;
        var png = new Uint8Array(text.length);
        for (var i = 0; i < text.length; i++)
            png[i] = text.charCodeAt(i);
        shots[fileName] = new File([png], fileName, {type: "image/png"});
        return 1;
    } catch (e) {
        console.log("web: cannot make the screenshot's PNG: " + e);
        return 0;
    }
});

EM_JS(int, korvana_share_png, (const char* name, const char* text, const char* title), {
    var file = Module.korvanaShots[UTF8ToString(name)];
    try {
        if (navigator.canShare && navigator.canShare({files: [file]})) {
            var shared = {files: [file], text: UTF8ToString(text), title: UTF8ToString(title)};
            // The promise settles after this function has returned 1, so a later failure reaches
            // only the console and the caller still sees ShareSheet.
            navigator.share(shared).catch(function(e) {
                // Closing the share sheet is the player's choice, not a failure.
                if (e.name != "AbortError")
                    console.log("web: sharing failed: " + e);
            });
            return 1;
        }
        var url = URL.createObjectURL(file);
        var link = document.createElement("a");
        link.href = url;
        link.download = file.name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The URL stays valid for a minute, because the download may start reading it only after
        // the click has returned.
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
        return 2;
    } catch (e) {
        console.log("web: sharing failed: " + e);
        return 0;
    }
});
// clang-format on

// Only a name: the game says what to call the picture, not where to put it.
std::string PictureName(std::string_view fileName) {
    // "shots/a.png" and "a" both become "a.png", "a.jpg" becomes "a.jpg.png" and an empty name
    // "screenshot.png".
    std::filesystem::path name = std::filesystem::path(fileName).filename();
    if (name.empty())
        name = "screenshot";
    if (name.extension() != ".png")
        name += ".png";
    return name.string();
}

}  // namespace

std::string BrowserSharing::SaveScreenshot(std::string_view fileName) {
    std::string name = PictureName(fileName);
    const PixelImage picture = capture_();
    if (picture.width <= 0 || picture.height <= 0 ||
        !korvana_keep_png(picture.rgba.data(), picture.width, picture.height, name.c_str())) {
        overlay_.GetLog().Write("sharing: cannot capture the screen for " + name);
        // With the name gone from kept_, ShareImage captures again instead of asking the page for
        // a picture it may not have.
        kept_.erase(name);
        return {};
    }
    kept_.insert(name);
    return name;
}

void BrowserSharing::ShareScreenshot(std::string_view fileName, std::string_view message,
                                     std::string_view subject) {
    std::string name = SaveScreenshot(fileName);
    if (name.empty()) {
        overlay_.ShowNote("The screenshot could not be taken");
        return;
    }
    Share(name, message, subject);
}

void BrowserSharing::ShareImage(std::string_view path, std::string_view message,
                                std::string_view subject) {
    std::string name = PictureName(path);
    if (!kept_.contains(name) && SaveScreenshot(name).empty()) {
        overlay_.ShowNote("The screenshot could not be taken");
        return;
    }
    Share(name, message, subject);
}

void BrowserSharing::Share(const std::string& name, std::string_view message,
                           std::string_view subject) {
    auto shared = static_cast<Shared>(korvana_share_png(name.c_str(), std::string(message).c_str(),
                                                        std::string(subject).c_str()));
    if (shared == Shared::Downloaded)
        overlay_.ShowNote("Screenshot downloaded as " + name);
    else if (shared == Shared::Failed)
        overlay_.ShowNote("The screenshot could not be shared");
}

}  // namespace korvana
