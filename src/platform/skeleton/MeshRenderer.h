#pragma once

// Draws the AnimatedSkeleton on its object (docs/engine-skeleton.md) and holds the per-renderer
// block of shader property overrides that tints it. The colour "_Color" (or, when that is not set,
// "_BaseColor") multiplies every drawn box colour. Lives on the skeleton's object as long as it.

#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

#include <map>
#include <string>
#include <string_view>

// A set of named colour overrides, copied into a renderer with SetPropertyBlock.
class PropertyBlock {
public:
    void SetColor(std::string_view name, Color color) { colors_[std::string(name)] = color; }
    // The colour of that name; white when it is not set.
    Color GetColor(std::string_view name) const;
    bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
    bool empty() const { return colors_.empty(); }
    void Clear() { colors_.clear(); }

private:
    std::map<std::string, Color, std::less<>> colors_;
};

class MeshRenderer : public Behaviour {
public:
    enum class MaskInteraction { None, VisibleOutsideMask };

    int sortingOrder = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;

    // Copies the block in; it applies from the next drawn frame.
    void SetPropertyBlock(const PropertyBlock& block) { block_ = block; }
    // Copies the renderer's block out (empty when none was set).
    void GetPropertyBlock(PropertyBlock& out) const { out = block_; }
    // The colour the boxes are multiplied by: "_Color", else "_BaseColor", else white.
    Color Tint() const;

    static void Describe(FieldTable<MeshRenderer>& t);

private:
    PropertyBlock block_;
};
