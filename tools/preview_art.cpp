// Paints every sprite of the game, packs them into the atlas the game uses and writes PNG
// files to look at:
//   korvana_preview_art OUTPUT_FOLDER [ZOOM [NAME...]]
// atlas.png is the atlas as packed, transparent; sheet.png shows the named sprites (all by
// default) cut from that atlas, enlarged ZOOM times, on a dark checker so that glows, rims
// and outlines can be judged.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "OutputFiles.hpp"
#include "assets/Art.hpp"
#include "platform/Assets.hpp"

namespace {

using korvana::PixelImage;
using korvana::Sprite;
using korvana::tools::WritePng;

// Side in pixels of the square atlas; main reports each sprite that did not fit into it.
constexpr int kAtlasSize = 2048;
// The least width of the sheet, not a fixed one: MakeSheet widens it for a sprite that needs more.
constexpr int kSheetWidth = 2048;
constexpr int kGap = 8;
constexpr int kChecker = 8;

// A dark two-tone checker, the colours of deep water, so that translucency is visible.
void PaintChecker(PixelImage& sheet) {
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            // Whole-number division gives pixels 0 to 7 cell 0 and 8 to 15 cell 1, and the parity
            // of the two cell numbers picks the tone.
            const bool odd = ((x / kChecker) + (y / kChecker)) % 2 == 1;
            uint8_t* px = sheet.At(x, y);
            px[0] = odd ? 0x1c : 0x16;
            px[1] = odd ? 0x2c : 0x24;
            px[2] = odd ? 0x40 : 0x36;
            px[3] = 255;
        }
    }
}

// Copies one sprite's atlas rectangle onto the sheet, enlarged, blended over the checker.
void Place(PixelImage& sheet, const PixelImage& atlas, const Sprite& s, int left, int top,
           int zoom) {
    // u0 and v0 are fractions of the atlas. Adding a half rounds to the nearest pixel, so a
    // product of 299.9999 gives 300 and not its left neighbour.
    const int ax = static_cast<int>(s.u0 * atlas.width + 0.5f);
    const int ay = static_cast<int>(s.v0 * atlas.height + 0.5f);
    for (int y = 0; y < s.height * zoom; ++y) {
        for (int x = 0; x < s.width * zoom; ++x) {
            // Dividing by zoom repeats each texel without smoothing: at zoom 3, columns 0 to 2 all
            // read texel 0.
            const uint8_t* src = atlas.At(ax + x / zoom, ay + y / zoom);
            uint8_t* dst = sheet.At(left + x, top + y);
            // Colour is weighted by the source alpha here: 200 at alpha 128 over 28 gives (25600 +
            // 3556) / 255 = 114. The sheet's own alpha stays at the checker's 255.
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<uint8_t>((src[c] * src[3] + dst[c] * (255 - src[3])) / 255);
        }
    }
}

// Works in two passes, because the sheet's size is known only once every sprite has a spot: first
// the layout in rows, in the order given, then the painting.
PixelImage MakeSheet(const PixelImage& atlas, const std::vector<const Sprite*>& sprites, int zoom) {
    struct Spot {
        const Sprite* sprite;
        int x, y;
    };
    std::vector<Spot> spots;
    int x = kGap, y = kGap, row = 0, width = kSheetWidth;
    for (const Sprite* s : sprites) {
        const int w = s->width * zoom, h = s->height * zoom;
        // Widening halfway through leaves earlier spots valid, as they count from the left edge.
        // It also means that a sprite at the start of a row always fits, so no row stays empty.
        width = std::max(width, w + 2 * kGap);
        // At zoom 1, sprites 512 wide start at 8, 528 and 1048; a fourth at 1568 would need 2088
        // of 2048, so it starts a new row.
        if (x + w + kGap > width) {
            x = kGap;
            y += row + kGap;
            row = 0;
        }
        spots.push_back({s, x, y});
        x += w + kGap;
        row = std::max(row, h);
    }
    // The last row's height is still in row, not yet in y, so it is added here.
    PixelImage sheet(width, y + row + kGap);
    PaintChecker(sheet);
    for (const Spot& spot : spots)
        Place(sheet, atlas, *spot.sprite, spot.x, spot.y, zoom);
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: korvana_preview_art OUTPUT_FOLDER [ZOOM [NAME...]]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    int zoom = 1;
    if (argc >= 3) {
        // The lower limit of 1 matters: Place divides by the zoom.
        const std::optional<int> given = korvana::tools::WholeNumber(argv[2], 1, 16);
        if (!given) {
            std::cerr << "zoom must be a whole number from 1 to 16, not '" << argv[2] << "'\n";
            return 2;
        }
        zoom = *given;
    }
    if (!korvana::tools::MakeOutputFolder(folder))
        return 1;

    korvana::AssetCatalog catalog;
    korvana::RegisterArt(catalog);
    const auto start = std::chrono::steady_clock::now();
    const PixelImage atlas =
        catalog.PackAtlas(kAtlasSize, static_cast<int>(std::thread::hardware_concurrency()));
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::cout << catalog.Sprites().size() << " sprites painted and packed in " << took.count()
              << " ms\n";

    int status = 0;
    std::vector<const Sprite*> chosen;
    for (const auto& s : catalog.Sprites()) {
        // An empty u range marks a sprite without a place in the atlas. It is left out of the
        // sheet, and the run goes on but ends with status 1.
        if (s->u1 <= s->u0) {
            std::cerr << "sprite " << s->name << " did not fit the " << kAtlasSize << " atlas\n";
            status = 1;
            continue;
        }
        const bool named = argc <= 3 || std::any_of(argv + 3, argv + argc,
                                                    [&](const char* n) { return s->name == n; });
        if (named)
            chosen.push_back(s.get());
    }
    // The loop above passes over a name that matches nothing, so unknown names are looked for
    // separately; the known ones are still drawn.
    for (int i = 3; i < argc; ++i) {
        if (!catalog.FindSprite(argv[i])) {
            std::cerr << "no sprite is called '" << argv[i] << "'\n";
            status = 1;
        }
    }
    if (!WritePng(folder / "atlas.png", atlas) ||
        (!chosen.empty() && !WritePng(folder / "sheet.png", MakeSheet(atlas, chosen, zoom)))) {
        std::cerr << "cannot write the PNG files in " << folder << "\n";
        return 1;
    }
    std::cout << "wrote " << (folder / "atlas.png").string() << " and "
              << (folder / "sheet.png").string() << "\n";
    return status;
}
