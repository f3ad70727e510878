// What the tools that write the game's art and sound out as files share: the folder they
// write into, the PNG writer, and reading a number from the command line. Each tool is one source
// file; one that writes PNG files defines STB_IMAGE_WRITE_IMPLEMENTATION before it includes this.
#pragma once

#include <stb/stb_image_write.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/Assets.hpp"

namespace korvana::tools {

// Makes `folder` and any folder above it that is missing; says why on the error stream when
// it cannot.
inline bool MakeOutputFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        std::cerr << "cannot make " << folder << ": " << error.message() << "\n";
    return !error;
}

inline bool WritePng(const std::filesystem::path& path, const PixelImage& image) {
    return stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                          image.width * 4) != 0;
}

// `text` as a whole number from `low` to `high`; nothing for any other text.
inline std::optional<int> WholeNumber(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

}  // namespace korvana::tools
