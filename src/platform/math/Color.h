/*
 * A small value type for colours, with named constants, blending and channel-wise multiplication.
 * Its operations return new colours and leave their operands unchanged.
 */
#pragma once

// An RGBA colour with float channels in 0..1. Equality is approximate, like vectors.

#include "platform/math/Mathf.h"

#include <cstdint>

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }

    static Color Lerp(Color a, Color b, float t)
    {
        // Clamped so that the blend stops at either end instead of running past it.
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Channel as a byte, clamped, for drawing.
    static std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(Mathf::Clamp01(channel) * 255.0f + 0.5f); }

    // Alpha is multiplied too, so tinting with a half-transparent colour also halves the opacity.
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(Color o) const
    {
        // Compares squared distance, so colours closer than about 0.00001 are equal. Equality does
        // not chain: a may equal b and b equal c while a differs from c.
        const float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
        return dr * dr + dg * dg + db * db + da * da < 1e-10f;
    }
    bool operator!=(Color o) const { return !(*this == o); }
};
