// The canvas the game draws on fills the page's safe area, clear of a phone's notch (the
// page's style sees to that). Its drawing buffer follows its size in the device's own pixels,
// so a phone at three device pixels per CSS pixel gets a sharp picture. Only very large
// screens are held back: past kMostPixels (a 2560x1600 panel) the density is lowered until the
// buffer fits, because every pixel is filled several times a frame and a 4K monitor at
// density 2 would be four times the work of a phone for a picture no one sees the difference
// in. An event's place on the page (CSS pixels) is taken from the canvas's corner; the game
// gets it in drawing-buffer pixels.
#pragma once

#include "platform/Math.hpp"

namespace korvana {

class PageCanvas {
  public:
    static constexpr const char* kSelector = "#canvas";
    static constexpr double kMostPixelsPerPoint = 3;
    static constexpr double kMostPixels = 2560.0 * 1600.0;

    // Resizes the drawing buffer when the page's size or pixel density changed (a turned
    // phone, a resized window); true when it did. Cheap when nothing changed: call it every
    // frame.
    bool Fit();
    // The drawing-buffer pixels per CSS pixel for a page of this size at this device density.
    static double Density(double cssWidth, double cssHeight, double devicePixelRatio);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // A place in the page, in CSS pixels, on the drawing buffer.
    Vec2 ToFramebuffer(double cssX, double cssY) const;

  private:
    int width_ = 0;
    int height_ = 0;
    double pixelsPerPoint_ = 1;
    double left_ = 0;  // the canvas's corner on the page, CSS pixels
    double top_ = 0;
};

}  // namespace korvana
