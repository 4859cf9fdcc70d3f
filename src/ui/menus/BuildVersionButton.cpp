/*
 * Shows the game's version, counts clicks to toggle its visibility, and places it at the bottom
 * left. Visibility is held in the text's alpha alone, so the object stays active and hidden text
 * can be clicked back.
 */
#include "ui/menus/BuildVersionButton.h"

#include "core/game/GameManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(BuildVersionButton);

using Edge = RectTransform::Edge;

void BuildVersionButton::Start()
{
    GameManager* manager = GameManager::Instance();
    if (Text* text = versionText.Get(); text && manager) text->text = manager->GetVersion();
}

void BuildVersionButton::ButtonClicked()
{
    // With showHideOnClick at 3, the first two clicks only count and the third resets the counter
    // and toggles. A value of 1 or less toggles on every click.
    if (++clickCounter < showHideOnClick) return;
    clickCounter = 0;
    // Only an alpha of exactly 1 counts as shown; 0.5, for example, goes to 1 first.
    if (Text* text = versionText.Get()) text->color.a = text->color.a == 1.0f ? 0.0f : 1.0f;
}

void BuildVersionButton::UpdateDeviceUISettings()
{
    Text* text = versionText.Get();
    if (!text) return;
    text->fontSize = fontSize;
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    // Taken before the insets are set, so the control keeps its present width and height.
    const Rect r = rect->rect();
    // The larger distance wins: with marginX 40, a safe edge 60 units in gives 60, and one 25
    // units in gives 40.
    const float left = std::max(marginX, rect->ScreenToLocalVector({Screen::safeArea().x, 0.0f}).x);
    rect->SetInsetAndSizeFromParentEdge(Edge::Left, left, r.width);
    rect->SetInsetAndSizeFromParentEdge(Edge::Bottom, marginBottom, r.height);
}

void BuildVersionButton::Describe(FieldTable<BuildVersionButton>& t)
{
    t.Field("fontSize", &BuildVersionButton::fontSize, ContentRanges::kFontSize);
    t.Field("marginX", &BuildVersionButton::marginX, ContentRanges::kInterfaceSize);
    t.Field("marginBottom", &BuildVersionButton::marginBottom, ContentRanges::kInterfaceSize);
    t.Field("showHideOnClick", &BuildVersionButton::showHideOnClick, ContentRanges::kCount);
    t.Field("versionText", &BuildVersionButton::versionText);
    t.Method("ButtonClicked", &BuildVersionButton::ButtonClicked);
    t.Method("UpdateDeviceUISettings", &BuildVersionButton::UpdateDeviceUISettings);
}
