/*
 * Works on a single panel that is picked on first use: Start, the toggle, the hide and the
 * visibility query reach it through Panel(), which chooses from the build settings and keeps the
 * result. Whether a selected control should close the menu is decided from the panel's visibility,
 * the teleport caption and the control's chain of parents. Without a GameManager the choice falls
 * to the work panel or the child.
 */
#include "ui/level/CheatMenu.h"

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

HUSH_REGISTER_COMPONENT(CheatMenu);

void CheatMenu::Describe(FieldTable<CheatMenu>& t)
{
    t.Field("menuPanelWork", &CheatMenu::menuPanelWork);
    t.Field("menuPanelRelease", &CheatMenu::menuPanelRelease);
    t.Field("buttonClickedSound", &CheatMenu::buttonClickedSound);
    t.Method("ToggleShowMenu", &CheatMenu::ToggleShowMenu);
    t.Method("HideMenu", &CheatMenu::HideMenu);
}

GameObject* CheatMenu::Panel()
{
    if (!panelChosen_) {
        GameManager* gm = GameManager::Instance();
        const BuildSettings* build = gm ? gm->ChosenBuildSettings() : nullptr;
        if (build && build->ingameCheatMenu == GameManager::CheatMenu::CheatSelection && menuPanelRelease)
            panel_ = menuPanelRelease;
        else if (menuPanelWork)
            panel_ = menuPanelWork;
        else
            panel_ = gameObject()->FindChild("Panel");
        // The choice is final only once an object was found; after a miss the next call tries
        // again.
        panelChosen_ = static_cast<bool>(panel_);
    }
    return panel_.Get();
}

void CheatMenu::Start()
{
    GameObject* panel = Panel();
    GameObject* version = panel ? panel->FindChild("VersionText") : nullptr;
    Text* text = version ? version->GetComponent<Text>() : nullptr;
    GameManager* gm = GameManager::Instance();
    if (text && gm) text->text = gm->GetVersion();
}

void CheatMenu::ToggleShowMenu()
{
    if (GameObject* panel = Panel()) panel->SetActive(!panel->activeSelf());
    if (AudioSource* click = buttonClickedSound.Get()) click->Play();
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
        // Leaves before teleportLooked_ is set, so the build is checked again on the next call.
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
    // The caption is the only sign of the teleport's state read here: with other wording on the
    // button, the teleport would count as off.
    return text && text->text == "Stop Teleport";
}

bool CheatMenu::ShouldHideMenuOnSelected(GameObject* selected)
{
    if (!selected || !IsShown() || TeleportActive()) return false;
    return !IsPartOfMenu(selected);
}

bool CheatMenu::IsPartOfMenu(GameObject* go)
{
    if (!go) return false;
    if (go == gameObject()) {
        Debug::Log("(gameObject == go) " + name());
        return true;
    }
    // Starts at the parent, since the object itself was compared above, and accepts a CheatMenu on
    // an ancestor even if it is another instance.
    for (GameObject* o = go->parent(); o; o = o->parent())
        if (o->GetComponent<CheatMenu>()) return true;
    return false;
}

void CheatMenu::UpdateDeviceUISettings(IngameUISettings* settings)
{
    if (settings) scale_ = settings->cheatMenuScale;
}
