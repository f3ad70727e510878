#include "platform/gl/Renderer.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/ParticleEffect.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/Ui.hpp"

namespace korvana {

namespace {

void AddOnce(std::vector<const Sprite*>& sprites, const Sprite* sprite) {
    if (sprite && std::find(sprites.begin(), sprites.end(), sprite) == sprites.end())
        sprites.push_back(sprite);
}

}  // namespace

Renderer::Renderer(AssetCatalog& assets, Log& log, const AtlasPainting& painting)
    : Renderer(assets, log, PackAtlas(assets, log, painting)) {}

Renderer::Renderer(AssetCatalog& assets, Log& log, PackedAtlas atlas)
    : font_(TheBakedFont()), atlas_(std::move(atlas)), list_(font_, *atlas_.white) {
    font_.AddSpriteTo(assets);  // finds the picture packed with the atlas
    if (!batcher_.Ready())
        log.Write("renderer: " + batcher_.Error());
    // Painted in slices, the texture starts empty (WebGL and GL ES hand out zeroed storage
    // for no data) and is filled a sprite at a time.
    const PixelImage& picture = atlas_.painter ? atlas_.painter->Picture() : atlas_.picture;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, atlas_.painter ? nullptr : picture.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The picture lives on in the texture only.
    atlas_.picture = PixelImage();
}

void Renderer::PaintFirstWhatIsShown(const Scene& scene) {
    if (!atlas_.painter)
        return;
    std::vector<const Sprite*> switchedOn;
    for (const auto& object : scene.Objects()) {
        if (!object->ActiveInHierarchy())
            continue;
        if (const auto* r = object->GetComponent<SpriteRenderer>(); r && r->enabled)
            AddOnce(switchedOn, r->sprite);
        if (const auto* image = object->GetComponent<Image>(); image && image->enabled)
            AddOnce(switchedOn, image->sprite);
        if (const auto* effect = object->GetComponent<ParticleEffect>(); effect && effect->enabled)
            AddOnce(switchedOn, effect->sprite);
    }
    // The first frame waits only for what it draws. What is switched on but not drawn now
    // (scaled to nothing, out of view, wholly transparent: a folded menu's icons) comes right
    // after it, as the next frames may show it.
    list_.Build(scene);
    shown_.clear();
    AddOnce(shown_, atlas_.white);
    AddOnce(shown_, font_.AtlasSprite());
    std::vector<const Sprite*> notDrawn;
    for (const Sprite* sprite : switchedOn)
        AddOnce(list_.Draws(*sprite) ? shown_ : notDrawn, sprite);
    std::vector<const Sprite*> first = shown_;
    first.insert(first.end(), notDrawn.begin(), notDrawn.end());
    atlas_.painter->PaintFirst(first);
}

bool Renderer::ShownArtPainted() const {
    return !atlas_.painter || atlas_.painter->Painted(shown_);
}

void Renderer::PaintArt(double seconds) {
    if (!atlas_.painter)
        return;
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    PixelImage& picture = atlas_.painter->Picture();
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, picture.width);
    do {
        const PixelRect r = atlas_.painter->PaintNext();
        if (r.width > 0) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA,
                            GL_UNSIGNED_BYTE, picture.At(r.x, r.y));
        }
    } while (!atlas_.painter->Done() && Clock::now() < until);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (!atlas_.painter->Done())
        return;
    if (atlas_.keepWhenPainted)
        atlas_.keepWhenPainted(picture);
    atlas_.painter.reset();
    atlas_.keepWhenPainted = nullptr;
}

Renderer::~Renderer() {
    glDeleteTextures(1, &texture_);
}

void Renderer::Draw(const Scene& scene, int width, int height) {
    list_.Build(scene);
    glViewport(0, 0, width, height);
    if (!Ready() || !list_.CoversScreen()) {
        Color bg = list_.Background();
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    batcher_.Begin();
    batcher_.Add(list_.Quads(), texture_, list_.OpaqueLead());
    batcher_.End();
}

}  // namespace korvana
