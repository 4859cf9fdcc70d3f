#pragma once

// The named render layers of objects. Every object lies on one layer (0 to 31, "Default" 0 unless
// the scene file names another with "layer"); a camera draws the objects whose layer's bit its
// culling mask holds. The names are the project's own, fixed here.

#include <string>
#include <initializer_list>
#include <string_view>

class LayerMask {
public:
    static constexpr int kLayers = 32;
    // The layer of that name; -1 for a name that is not a layer.
    static int NameToLayer(std::string_view name);
    // The name of the layer; "" for a layer without a name.
    static std::string LayerToName(int layer);
    // The mask with the bits of the named layers (unknown names add nothing).
    static int GetMask(std::initializer_list<std::string_view> names);
    // Whether the mask holds the layer's bit.
    static bool Holds(int mask, int layer) { return layer >= 0 && layer < kLayers && (mask & (1 << layer)) != 0; }
};
