#pragma once

// Draws the particles of the ParticleSystem on its object, each a small square of its colour
// times the material's colour. The material is named by its shader; the unlit particle shader has
// one colour property, "_BaseColor". A material property block overrides that colour for this
// renderer alone and leaves the material (shared by every renderer that uses it) as it was.

#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

#include <string>
#include <utility>
#include <vector>

// Per-renderer values of material properties.
class MaterialPropertyBlock {
public:
    void SetColor(const std::string& name, Color color);
    // The block's colour under name; false when it holds none.
    bool GetColor(const std::string& name, Color& out) const;
    bool empty() const { return colors_.empty(); }

private:
    std::vector<std::pair<std::string, Color>> colors_;
};

class ParticleSystemRenderer : public Behaviour {
public:
    static constexpr const char* kUnlitParticleShader = "Particles/Unlit";
    static constexpr const char* kColorProperty = "_BaseColor";

    // The material: its shader (empty for none) and its own colour.
    std::string shader = kUnlitParticleShader;
    Color materialColor = Color::white();
    int sortingOrder = 0;

    bool HasMaterial() const { return !shader.empty(); }
    // Whether the material has a colour property of that name.
    bool HasColorProperty(const std::string& name) const;
    // The material's own colour under name (white when it has none).
    Color MaterialColor(const std::string& name) const;
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    const MaterialPropertyBlock& PropertyBlock() const { return block_; }
    // The colour drawn with: the block's override, else the material's.
    Color DrawColor() const;

    static void Describe(FieldTable<ParticleSystemRenderer>& t);

private:
    MaterialPropertyBlock block_;
};
