/*
 * Translates between layer numbers, names and bit masks by searching one small table, so each name
 * and its number stand in a single place.
 */
#include "platform/scene/LayerMask.h"

#include <array>

namespace {

struct NamedLayer {
    int layer;
    std::string_view name;
};

constexpr std::array<NamedLayer, 4> kNames{{
    {0, "Default"},
    {1, "TransparentFX"},
    {5, "UI"},
    {8, "ParallaxBackground"},
}};

} // namespace

int LayerMask::NameToLayer(std::string_view name)
{
    for (const NamedLayer& l : kNames)
        if (l.name == name) return l.layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    for (const NamedLayer& l : kNames)
        if (l.layer == layer) return std::string(l.name);
    return std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    int mask = 0;
    // "Default" and "UI" give 1 | 32 = 33; a -1 must be skipped, as shifting by it is undefined.
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
    return mask;
}
