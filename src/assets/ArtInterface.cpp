// Interface frames, drawn 1:1 on the 1280x720 reference screen: the panel and buttons are
// nine-sliced, so their corners (and the shop badges in them) stay crisp at any size.
#include "assets/ArtParts.hpp"
#include "assets/ArtStyle.hpp"

namespace korvana::art {

namespace {

using namespace draw;

constexpr Color kButtonTeal = Hex(0x27b8b0);
constexpr Color kRim = Hex(0x8fe9f2);

Box Inset(const PixelImage& image, float by) {
    return {by, by, image.width - by, image.height - by};
}

void PaintPanel(PixelImage& image) {
    Painter p(image);
    const Shape panel = RoundedRect(Inset(image, 2), 20);
    p.Fill(panel, LinearGradient({0, 0}, {0, static_cast<float>(image.height)},
                                 {{0, Hex(0x15355a)}, {1, Hex(0x0a1a33)}}));
    p.Fill(panel.Grown(-2).Ring(2.5f), WithAlpha(kRim, 0.9f));
    p.Fill(panel.Grown(-7).Ring(1), WithAlpha(kRim, 0.22f));
    p.Fill(panel.Grown(-4) & HalfPlane({0, 16}, {0, 1}),
           LinearGradient({0, 4}, {0, 16},
                          {{0, WithAlpha(kWhite, 0.12f)}, {1, WithAlpha(kWhite, 0)}}));
}

// A raised, glossy face: a darker base shows underneath as its thickness, a lighter rim
// runs round it and the top half catches the light.
void PaintButtonFace(Painter& p, const Shape& face, Color color) {
    const Box b = face.Bounds();
    p.Fill(face.Moved({0, 4}).Grown(kOutlineWidth), kOutline);
    p.Fill(face.Moved({0, 4}), Darker(color, 0.5f));
    p.FillOutlined(face,
                   LinearGradient({0, b.y0}, {0, b.y1},
                                  {{0, Lighter(color, 0.3f)}, {1, Darker(color, 0.25f)}}),
                   kOutline, kOutlineWidth);
    p.Fill(face.Grown(-1.5f).Ring(1.5f), WithAlpha(Lighter(color, 0.55f), 0.8f));
    const float middle = (b.y0 + b.y1) * 0.5f;
    p.Fill(face.Grown(-4) & HalfPlane({0, middle}, {0, 1}),
           LinearGradient({0, b.y0}, {0, middle},
                          {{0, WithAlpha(kWhite, 0.4f)}, {1, WithAlpha(kWhite, 0)}}));
}

// The face of a button, leaving room for its outline and the 4 pixels of its thickness.
Box FaceBox(const PixelImage& image) {
    return {3, 3, image.width - 3.0f, image.height - 7.0f};
}

void PaintBadge(Painter& p, Vec2 at, Color color) {
    p.Glow(Circle(at, 9), 3, WithAlpha(kWhite, 0.35f));
    PaintBody(p, Circle(at, 9), color);
}

enum class ShopState { InUse, Owned, ForSale };

void PaintShopButton(PixelImage& image, ShopState state) {
    Painter p(image);
    const Color colors[] = {Hex(0x2fbf5c), Hex(0x2f7fd6), Hex(0xf0a92a)};
    PaintButtonFace(p, RoundedRect(FaceBox(image), 22), colors[static_cast<int>(state)]);
    // The badge sits inside the top-right corner, which nine-slicing never stretches.
    const Vec2 badge{image.width - 17.0f, 16};
    if (state == ShopState::InUse) {
        PaintBadge(p, badge, Hex(0x1f9a47));
        PaintSymbol(
            p,
            Stroke({badge + Vec2{-4.5f, 0}, badge + Vec2{-1, 3.5f}, badge + Vec2{4.5f, -3.5f}},
                   2.6f, 2.6f),
            1);
    } else if (state == ShopState::ForSale) {
        PaintBadge(p, badge, Hex(0x8a5512));
        PaintCoinFace(p, badge, 9);
    }
}

}  // namespace

void RegisterInterface(AssetCatalog& catalog) {
    SpriteOptions panel;
    panel.border = 28;
    catalog.AddSprite("ui_panel", 96, 96, PaintPanel, panel);

    SpriteOptions button;
    button.border = 24;
    catalog.AddSprite(
        "ui_button", 96, 64,
        [](PixelImage& image) {
            Painter p(image);
            PaintButtonFace(p, RoundedRect(FaceBox(image), 18), kButtonTeal);
        },
        button);
    catalog.AddSprite("ui_button_round", 96, 96, [](PixelImage& image) {
        Painter p(image);
        PaintButtonFace(p, Circle({48, 45}, 42), kButtonTeal);
    });

    SpriteOptions shop;
    shop.border = 32;
    struct Shop {
        const char* name;
        ShopState state;
    };
    for (const Shop& s :
         {Shop{"shop_inuse", ShopState::InUse}, Shop{"shop_owned", ShopState::Owned},
          Shop{"shop_forsale", ShopState::ForSale}}) {
        catalog.AddSprite(
            s.name, 160, 112,
            [state = s.state](PixelImage& image) { PaintShopButton(image, state); }, shop);
    }
}

}  // namespace korvana::art
