#pragma once
// Small vector and scalar helpers for the renderer. Only +, -, *, / and sqrt
// are used (all correctly rounded by IEEE 754), never the platform's sin, exp
// or pow, so that the pictures come out byte for byte the same with any C
// library.

#include <algorithm>
#include <cmath>

namespace artwork {

struct Vec3 {
  double x = 0, y = 0, z = 0;
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
};

constexpr double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Length(Vec3 v) { return std::sqrt(Dot(v, v)); }
inline Vec3 Normalise(Vec3 v) { return v * (1.0 / Length(v)); }
constexpr Vec3 Reflect(Vec3 d, Vec3 n) { return d - n * (2.0 * Dot(d, n)); }
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
constexpr double Mix(double a, double b, double t) { return a + (b - a) * t; }
constexpr Vec3 Mix(Vec3 a, Vec3 b, double t) { return a + (b - a) * t; }
constexpr double SmoothStep(double edge0, double edge1, double v) {
  const double t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0 - 2.0 * t);
}

// Colours are written as 0xRRGGBB in the scene tables and lit in linear light;
// a gamma of 2 (square in, square root out) keeps that exact.
constexpr Vec3 Rgb(unsigned hex) {
  const Vec3 c{((hex >> 16) & 0xFFu) / 255.0, ((hex >> 8) & 0xFFu) / 255.0, (hex & 0xFFu) / 255.0};
  return c * c;
}

// x to a whole power, by repeated squaring.
constexpr double PowInt(double x, unsigned n) {
  double result = 1.0;
  for (; n != 0; n >>= 1, x *= x) {
    if (n & 1u) result *= x;
  }
  return result;
}

// e^-x for x >= 0, as (1 + x/1024)^-1024: within a fraction of a percent of
// the true value over the range the renderer uses, and fully reproducible.
constexpr double ExpNeg(double x) {
  double v = 1.0 / (1.0 + std::max(x, 0.0) / 1024.0);
  for (int i = 0; i < 10; ++i) v *= v;
  return v;
}

}  // namespace artwork
