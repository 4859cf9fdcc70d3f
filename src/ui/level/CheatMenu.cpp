#include "ui/level/CheatMenu.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(CheatMenu);

void CheatMenu::Describe(FieldTable<CheatMenu>& t)
{
    t.Method("ToggleShowMenu", &CheatMenu::ToggleShowMenu);
    t.Method("HideMenu", &CheatMenu::HideMenu);
}

GameObject* CheatMenu::Panel() { return gameObject()->FindChild("Panel"); }

void CheatMenu::ToggleShowMenu()
{
    if (GameObject* panel = Panel()) panel->SetActive(!panel->activeSelf());
}

void CheatMenu::HideMenu()
{
    if (GameObject* panel = Panel(); panel && panel->activeSelf()) panel->SetActive(false);
}

bool CheatMenu::IsShown()
{
    GameObject* panel = Panel();
    return panel && panel->activeInHierarchy();
}

bool CheatMenu::ShouldHideMenuOnSelected(GameObject* selected)
{
    if (!selected || !IsShown()) return false;
    for (const GameObject* o = selected; o; o = o->parent())
        if (o == gameObject()) return false;
    return true;
}

void CheatMenu::UpdateDeviceUISettings(IngameUISettings* settings)
{
    if (settings) scale_ = settings->cheatMenuScale;
}
