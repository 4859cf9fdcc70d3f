/*
 * Settles the colour that particles are drawn with. A property block is a small list of named
 * colours, and DrawColor prefers its entry to the material's own colour, with white as the last
 * resort.
 */
#include "platform/graphics/ParticleSystemRenderer.h"

#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(ParticleSystemRenderer);

void ParticleSystemRenderer::Describe(FieldTable<ParticleSystemRenderer>& t)
{
    t.Field("shader", &ParticleSystemRenderer::shader);
    t.Field("materialColor", &ParticleSystemRenderer::materialColor);
    t.Field("sortingOrder", &ParticleSystemRenderer::sortingOrder);
}

void MaterialPropertyBlock::SetColor(const std::string& name, Color color)
{
    // Names stay unique because an existing entry is overwritten, so GetColor can stop at the
    // first match.
    for (auto& [key, value] : colors_)
        if (key == name) {
            value = color;
            return;
        }
    colors_.emplace_back(name, color);
}

bool MaterialPropertyBlock::GetColor(const std::string& name, Color& out) const
{
    for (const auto& [key, value] : colors_)
        if (key == name) {
            out = value;
            return true;
        }
    return false;
}

bool ParticleSystemRenderer::HasColorProperty(const std::string& name) const
{
    return shader == kUnlitParticleShader && name == kColorProperty;
}

Color ParticleSystemRenderer::MaterialColor(const std::string& name) const
{
    return HasColorProperty(name) ? materialColor : Color::white();
}

Color ParticleSystemRenderer::DrawColor() const
{
    Color c;
    // An override counts only while the shader has the property; under another shader the block is
    // ignored and MaterialColor returns white.
    if (block_.GetColor(kColorProperty, c) && HasColorProperty(kColorProperty)) return c;
    return MaterialColor(kColorProperty);
}
