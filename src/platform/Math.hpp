// Small value types shared by the engine and the game: points, vectors, colours.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/Trigonometry.hpp"

namespace korvana {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color a, Color b) = default;
};

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// A turn counter-clockwise by `degrees`, about the origin, with the game's own sine and
// cosine, worked out once for as many points as it turns.
class Rotation {
  public:
    explicit Rotation(float degrees) : none_(degrees == 0) {
        if (none_)  // most objects never turn; the turn would give them back unchanged
            return;
        const SinCosPair sc = SinCos(degrees * kDegToRad);
        cos_ = static_cast<float>(sc.cos);
        sin_ = static_cast<float>(sc.sin);
    }
    Vec2 operator()(Vec2 v) const {
        if (none_)
            return v;
        return {v.x * cos_ - v.y * sin_, v.x * sin_ + v.y * cos_};
    }

  private:
    bool none_;
    float cos_ = 1, sin_ = 0;
};

inline Vec2 Rotate(Vec2 v, float degrees) {
    return Rotation(degrees)(v);
}

}  // namespace korvana
