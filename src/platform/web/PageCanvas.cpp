#include "platform/web/PageCanvas.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace korvana {

namespace {

// The drawing buffer, and the size of Emscripten's GLFW window (which the frame loop gives the
// game), told straight. Told through the browser layer's resize listeners instead, that GLFW
// puts the screen's size in CSS pixels in place of this one while the page is in full screen
// (the first tap on a phone asks for it), and the size from before once it has left: the
// picture would be drawn at the wrong size and taps would land beside the buttons.
// clang-format off
EM_JS(void, korvana_set_canvas_size, (int width, int height), {
    Browser.setCanvasSize(width, height, true);
    if (GLFW.active) {
        GLFW.active.width = width;
        GLFW.active.height = height;
    }
});
// Where the canvas starts on the page, in CSS pixels: it keeps clear of a phone's notch.
EM_JS(double, korvana_canvas_left, (), {
    return Module.canvas.getBoundingClientRect().left;
});
EM_JS(double, korvana_canvas_top, (), {
    return Module.canvas.getBoundingClientRect().top;
});
// clang-format on

}  // namespace

double PageCanvas::Density(double cssWidth, double cssHeight, double devicePixelRatio) {
    double density = std::clamp(devicePixelRatio, 1.0, kMostPixelsPerPoint);
    double cssArea = cssWidth * cssHeight;
    if (cssArea * density * density > kMostPixels)
        density = std::max(1.0, std::sqrt(kMostPixels / cssArea));
    return density;
}

bool PageCanvas::Fit() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight);
    double density = Density(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
    int width = std::max(1, static_cast<int>(std::lround(cssWidth * density)));
    int height = std::max(1, static_cast<int>(std::lround(cssHeight * density)));
    pixelsPerPoint_ = cssWidth > 0 ? width / cssWidth : density;
    // A phone turned the other way round keeps its size but moves its notch to the other side.
    left_ = korvana_canvas_left();
    top_ = korvana_canvas_top();
    if (width == width_ && height == height_)
        return false;
    width_ = width;
    height_ = height;
    korvana_set_canvas_size(width, height);
    return true;
}

Vec2 PageCanvas::ToFramebuffer(double cssX, double cssY) const {
    return {static_cast<float>((cssX - left_) * pixelsPerPoint_),
            static_cast<float>((cssY - top_) * pixelsPerPoint_)};
}

}  // namespace korvana
