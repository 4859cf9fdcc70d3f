#include "ui/level/InterfaceFadeTargets.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

HUSH_REGISTER_COMPONENT(ImageFadeTarget);
HUSH_REGISTER_COMPONENT(TextFadeTarget);

namespace {

template <class G>
Color ColorOf(const Component& target)
{
    const G* graphic = target.GetComponent<G>();
    return graphic ? graphic->color : Color::clear();
}

template <class G>
void WriteColor(const Component& target, Color color)
{
    if (G* graphic = target.GetComponent<G>()) graphic->color = color;
}

} // namespace

void ImageFadeTarget::Describe(FieldTable<ImageFadeTarget>&) {}
Color ImageFadeTarget::GetFadeColor() const { return ColorOf<Image>(*this); }
void ImageFadeTarget::SetFadeColor(Color color) { WriteColor<Image>(*this, color); }

void TextFadeTarget::Describe(FieldTable<TextFadeTarget>&) {}
Color TextFadeTarget::GetFadeColor() const { return ColorOf<Text>(*this); }
void TextFadeTarget::SetFadeColor(Color color) { WriteColor<Text>(*this, color); }
