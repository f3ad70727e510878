#include "platform/gl/Renderer.hpp"

#include <utility>

namespace korvana {

Renderer::Renderer(AssetCatalog& assets, Log& log, const AtlasPainting& painting)
    : Renderer(assets, log, PackAtlas(assets, log, painting)) {}

Renderer::Renderer(AssetCatalog& assets, Log& log, PackedAtlas atlas)
    : font_(TheBakedFont()), atlas_(std::move(atlas)), list_(font_, *atlas_.white) {
    font_.AddSpriteTo(assets);  // finds the picture packed with the atlas
    if (!batcher_.Ready())
        log.Write("renderer: " + batcher_.Error());
    const PixelImage& picture = atlas_.picture;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The picture lives on in the texture only.
    atlas_.picture = PixelImage();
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
