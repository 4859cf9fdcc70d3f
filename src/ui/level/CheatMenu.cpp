#include "ui/level/CheatMenu.h"

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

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

GameObject* CheatMenu::TeleportButton()
{
    if (!teleportLooked_) {
        GameManager* gm = GameManager::Instance();
        const BuildSettings* build = gm ? gm->ChosenBuildSettings() : nullptr;
        if (build && build->ingameCheatMenu == GameManager::CheatMenu::NoCheat) return nullptr;
        teleportLooked_ = true;
        if (GameObject* panel = Panel()) teleportButton_ = panel->FindChild("TeleportButton");
    }
    return teleportButton_.Get();
}

bool CheatMenu::TeleportActive()
{
    GameObject* button = TeleportButton();
    GameObject* caption = button ? button->FindChild("Text") : nullptr;
    const Text* text = caption ? caption->GetComponent<Text>() : nullptr;
    return text && text->text == "Stop Teleport";
}

bool CheatMenu::ShouldHideMenuOnSelected(GameObject* selected)
{
    if (!selected || !IsShown() || TeleportActive()) return false;
    for (const GameObject* o = selected; o; o = o->parent())
        if (o == gameObject()) return false;
    return true;
}

void CheatMenu::UpdateDeviceUISettings(IngameUISettings* settings)
{
    if (settings) scale_ = settings->cheatMenuScale;
}
