/*
 * Adapts interface graphics to the fade interfaces by looking the graphic up on the target's own
 * object at each read and write, so no pointer is cached, a missing graphic reads as clear and a
 * write to it is dropped. Two templates serve the image and text targets, while the group target
 * maps its single alpha to a colour and back.
 */
#include "ui/level/InterfaceFadeTargets.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

HUSH_REGISTER_COMPONENT(ImageFadeTarget);
HUSH_REGISTER_COMPONENT(TextFadeTarget);
HUSH_REGISTER_COMPONENT(CanvasGroupFadeTarget);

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

void CanvasGroupFadeTarget::Describe(FieldTable<CanvasGroupFadeTarget>&) {}

Color CanvasGroupFadeTarget::GetFadeColor() const
{
    const CanvasGroup* group = GetComponent<CanvasGroup>();
    // A group at alpha 0.4 reads as white with alpha 0.4; the white is not stored anywhere.
    return group ? Color::white().WithAlpha(group->alpha) : Color::clear();
}

void CanvasGroupFadeTarget::SetFadeColor(Color color)
{
    if (CanvasGroup* group = GetComponent<CanvasGroup>()) group->alpha = color.a;
}
