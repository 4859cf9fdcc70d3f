/*
 * Most buttons hand an action to HideMenu, which fades the cover in and runs the action once the
 * menu is hidden; RevealMenu is the way back and runs from the scene events. Both work on the same
 * cover object, which is switched off after a reveal and on again before a hide. The actions look
 * up the game manager when they run, not when the button is pressed.
 */
#include "scripting/scenes/DemoMenuScript.h"

#include "core/fade/FadeTool.h"
#include "core/game/GameManager.h"
#include "core/game/IGameMenus.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "scripting/scenes/SceneScriptTerms.h"
#include "ui/menus/MenuManager.h"

HUSH_REGISTER_COMPONENT(DemoMenuScript);

namespace {

constexpr const char* kIntroScene = "6_a_Powerstation_intro";

} // namespace

void DemoMenuScript::Describe(FieldTable<DemoMenuScript>& t)
{
    t.Field("cover", &DemoMenuScript::cover);
    t.Field("clickAudio", &DemoMenuScript::clickAudio);
    t.Field("fadeInTime", &DemoMenuScript::fadeInTime, ContentRanges::kSeconds);
    t.Field("fadeOutTime", &DemoMenuScript::fadeOutTime, ContentRanges::kSeconds);
    t.Field("storePageUrl", &DemoMenuScript::storePageUrl);
    t.Method("Resume", &DemoMenuScript::Resume);
    t.Method("Restart", &DemoMenuScript::Restart);
    t.Method("GoToDisplayMenu", &DemoMenuScript::GoToDisplayMenu);
    t.Method("Wishlist", &DemoMenuScript::Wishlist);
    t.Method("Exit", &DemoMenuScript::Exit);
    t.Method("PlayButtonClick", &DemoMenuScript::PlayButtonClick);
}

void DemoMenuScript::OnEnable()
{
    // The subscriptions and the button methods reach the script through handles, since scene
    // changes can destroy it.
    Handle<DemoMenuScript> self(this);
    loaded_ = SceneManager::sceneLoaded().Subscribe([self](Scene scene, LoadSceneMode) {
        DemoMenuScript* s = self.Get();
        GameManager* gm = GameManager::Instance();
        IGameMenus* menus = gm ? gm->MenuManager() : nullptr;
        if (s && menus && scene.name() == menus->MainMenuName()) s->RevealMenu();
    });
    unloaded_ = SceneManager::sceneUnloaded().Subscribe([self](Scene scene) {
        DemoMenuScript* s = self.Get();
        if (!s) return;
        Debug::Log(s->TypeName() + " SceneManager_SceneUnloaded " + scene.name());
        if (scene.name() == "PC_SettingsOverLay") s->RevealMenu();
    });
}

void DemoMenuScript::OnDisable()
{
    loaded_.Reset();
    unloaded_.Reset();
}

void DemoMenuScript::RevealMenu()
{
    FadeTool* tool = cover.Get();
    if (!tool) return;
    // Starting from full alpha lets the fade uncover the menu from a fully covered screen,
    // whatever alpha the cover had before.
    tool->SetToMaxAlpha();
    Handle<GameObject> object(tool->gameObject());
    tool->StartFadeOut(
        [object] {
            // Once transparent, the cover object is switched off; HideMenu must activate it again
            // before fading.
            if (GameObject* o = object.Get()) o->SetActive(false);
        },
        fadeInTime);
}

bool DemoMenuScript::HideMenu(std::function<void()> then)
{
    FadeTool* tool = cover.Get();
    // Without a cover the action is dropped, not run, and callers here ignore the result.
    if (!tool) return false;
    tool->gameObject()->SetActive(true);
    tool->StartFadeIn(false, std::move(then), fadeOutTime);
    return true;
}

void DemoMenuScript::Update() { SceneScriptTerms::SwitchScreenOnKeys(); }

void DemoMenuScript::PlayButtonClick()
{
    // Quick repeated clicks do not cut off a sound that is still playing.
    if (AudioSource* audio = clickAudio.Get(); audio && !audio->isPlaying()) audio->Play();
}

void DemoMenuScript::Resume()
{
    // A cover with nothing to fade is done at once, and its action may unload this menu.
    Handle<DemoMenuScript> self(this);
    const int count = SceneManager::sceneCount();
    Debug::Log("Resume scene count " + std::to_string(count));
    // A count of 1 means the menu is alone and there is nothing to return to; 2 means a scene lies
    // beneath it.
    if (count > 1) {
        Debug::Log("Resume " + std::to_string(count));
        HideMenu([] {
            // The intro is loaded again in Single mode, which also removes the menu, so
            // RemoveMainMenu is needed only for other levels.
            if (SceneManager::GetSceneByName(kIntroScene).IsValid()) {
                SceneManager::LoadScene(kIntroScene, LoadSceneMode::Single);
                return;
            }
            GameManager* gm = GameManager::Instance();
            if (auto* menus = gm ? dynamic_cast<MenuManager*>(gm->MenuManager()) : nullptr) menus->RemoveMainMenu();
        });
    } else {
        Restart();
    }
    if (self) PlayButtonClick();
}

void DemoMenuScript::Restart()
{
    HideMenu([] {
        if (GameManager* gm = GameManager::Instance()) gm->RestartLevel(gm->CurrentLevel(), true);
    });
}

void DemoMenuScript::GoToDisplayMenu()
{
    Debug::Log(std::string("GoToDisplayMenu ") + (Screen::fullScreen() ? "True" : "False"));
    Handle<DemoMenuScript> self(this);
    HideMenu([] {
        GameManager* gm = GameManager::Instance();
        if (auto* menus = gm ? dynamic_cast<MenuManager*>(gm->MenuManager()) : nullptr) menus->AddDisplayMenu();
    });
    if (self) PlayButtonClick();
}

void DemoMenuScript::Wishlist()
{
    Application::OpenURL(storePageUrl);
    PlayButtonClick();
    Debug::Log("Wishlist Button Clicked");
}

void DemoMenuScript::Exit()
{
    // The click is played before the cover starts, so no handle check is needed afterwards.
    PlayButtonClick();
    HideMenu([] { Application::Quit(); });
}
