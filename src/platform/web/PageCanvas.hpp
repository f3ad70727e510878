// The canvas the game draws on fills the page (the page's style sees to that); its drawing
// buffer follows the page's size in device pixels, at most two per CSS pixel: a sharper
// picture costs a phone more than it shows. The canvas covers the page from its top left
// corner, so an event's place in the page (CSS pixels) is its place on the canvas; the game
// gets it in drawing-buffer pixels.
#pragma once

#include "platform/Math.hpp"

namespace korvana {

class PageCanvas {
  public:
    static constexpr const char* kSelector = "#canvas";
    static constexpr double kMostPixelsPerPoint = 2;

    // Resizes the drawing buffer when the page's size or pixel density changed (a turned
    // phone, a resized window). Cheap when nothing changed: call it every frame.
    void Fit();
    int Width() const { return width_; }
    int Height() const { return height_; }
    // A place in the page, in CSS pixels, on the drawing buffer.
    Vec2 ToFramebuffer(double cssX, double cssY) const;

  private:
    int width_ = 0;
    int height_ = 0;
    double pixelsPerPoint_ = 1;
};

}  // namespace korvana
