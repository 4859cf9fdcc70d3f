/*
 * Spreads one on/off flag to a list of scene items and to a dark overlay. Start applies the flag
 * without a transition, ToggleLight flips it and fades. Both tell the items before they look at
 * the overlay, so a light without an overlay still switches its items.
 */
#include "items/scene/ItemLight.h"

#include "core/fade/FadeTool.h"
#include "items/scene/SceneItem.h"
#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(ItemLight);

void ItemLight::Describe(FieldTable<ItemLight>& t)
{
    t.Field("items", &ItemLight::items);
    t.Field("lightOff", &ItemLight::lightOff);
    t.Field("turnedOff", &ItemLight::turnedOff);
    t.Method("ToggleLight", &ItemLight::ToggleLight);
}

void ItemLight::TellItems()
{
    // Copied first: an item's handler change may switch objects and touch the list's targets.
    const std::vector<Handle<SceneItem>> lit = items;
    for (const Handle<SceneItem>& h : lit)
        if (SceneItem* item = h.Get()) item->ChangeLightOn(!turnedOff);
}

void ItemLight::Start()
{
    TellItems();
    FadeTool* overlay = lightOff.Get();
    if (!overlay) return;
    overlay->SetFadeParameters(0.0f, 1.0f, SceneItem::fadeTime);
    if (turnedOff) overlay->SetToMaxAlpha();
    else overlay->SetToMinAlpha();
}

void ItemLight::ToggleLight()
{
    // The flip comes first because TellItems and the choice of fade read the new value: true tells
    // the items false and fades the overlay in.
    turnedOff = !turnedOff;
    TellItems();
    FadeTool* overlay = lightOff.Get();
    if (!overlay) return;
    if (turnedOff) overlay->StartFadeIn(false, {}, SceneItem::fadeTime);
    else overlay->StartFadeOut({}, SceneItem::fadeTime);
}
