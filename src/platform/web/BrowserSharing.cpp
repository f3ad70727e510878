#include "platform/web/BrowserSharing.hpp"

#include <emscripten.h>
#include <stb/stb_image_write.h>

#include <filesystem>

namespace korvana {

namespace {

enum class Shared { Failed = 0, ShareSheet = 1, Downloaded = 2 };

// clang-format off
EM_JS(int, korvana_share_png,
      (const unsigned char* png, int size, const char* name, const char* text, const char* title), {
    var file = new File([HEAPU8.slice(png, png + size)], UTF8ToString(name), {type: "image/png"});
    try {
        if (navigator.canShare && navigator.canShare({files: [file]})) {
            var shared = {files: [file], text: UTF8ToString(text), title: UTF8ToString(title)};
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
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
        return 2;
    } catch (e) {
        console.log("web: sharing failed: " + e);
        return 0;
    }
});
// clang-format on

void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    auto* from = static_cast<unsigned char*>(data);
    bytes->insert(bytes->end(), from, from + size);
}

std::vector<unsigned char> EncodePng(const PixelImage& picture) {
    std::vector<unsigned char> png;
    if (picture.width > 0 && picture.height > 0 &&
        !stbi_write_png_to_func(AppendBytes, &png, picture.width, picture.height, 4,
                                picture.rgba.data(), picture.width * 4))
        png.clear();
    return png;
}

// Only a name: the game says what to call the picture, not where to put it.
std::string PictureName(std::string_view fileName) {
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
    std::vector<unsigned char> png = EncodePng(capture_());
    if (png.empty()) {
        overlay_.GetLog().Write("sharing: cannot capture the screen for " + name);
        kept_.erase(name);
        return {};
    }
    kept_.insert_or_assign(name, std::move(png));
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
    const std::vector<unsigned char>& png = kept_.find(name)->second;
    auto shared = static_cast<Shared>(korvana_share_png(png.data(), static_cast<int>(png.size()),
                                                        name.c_str(), std::string(message).c_str(),
                                                        std::string(subject).c_str()));
    if (shared == Shared::Downloaded)
        overlay_.ShowNote("Screenshot downloaded as " + name);
    else if (shared == Shared::Failed)
        overlay_.ShowNote("The screenshot could not be shared");
}

}  // namespace korvana
