// The painted atlas kept on disk (or, on a page, in the browser's storage, as the same bytes),
// so that a later start of the same build skips painting.
// The file holds the build's key, the picture's size, every sprite's name, place and opacity,
// the rows of the picture that hold anything, and a checksum. A file from another build, for other
// sprites, or damaged in any way is not used (the caller paints afresh and writes a new one).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Assets.hpp"

namespace korvana {

enum class AtlasCacheRead {
    Loaded,
    Missing,
    OtherBuild,  // another build's key, or other sprites: painting afresh replaces it
    Damaged,     // cut short or changed since it was written
};
// Fills the picture and every sprite's atlas rectangle and opacity from the file; changes
// nothing unless the file is whole and matches the key and the catalog.
AtlasCacheRead LoadAtlasCache(const std::filesystem::path& file, const std::string& key,
                              AssetCatalog& catalog, int atlasSize, PixelImage& picture);
// Writes the file through a temporary one, so that a reader never sees half of it. False
// when it cannot be written.
bool SaveAtlasCache(const std::filesystem::path& file, const std::string& key,
                    const AssetCatalog& catalog, const PixelImage& picture);

// The file's bytes, for a store that is not a file.
std::vector<uint8_t> EncodeAtlasCache(const std::string& key, const AssetCatalog& catalog,
                                      const PixelImage& picture);
// The picture read takes over the bytes' storage.
AtlasCacheRead DecodeAtlasCache(std::vector<uint8_t> bytes, const std::string& key,
                                AssetCatalog& catalog, int atlasSize, PixelImage& picture);

}  // namespace korvana
