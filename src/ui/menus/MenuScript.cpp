/*
 * Runs the cover, click sound and button layout of a simple menu scene. While enabled it listens
 * for scene changes and uncovers the menu when the main menu's scene loads or "DisplayMenu"
 * unloads; Restart goes the other way, covering the screen before the level restarts.
 * UpdateDeviceUISettings sizes the button column, texts and buttons from the device's settings,
 * using handles that CollectParts gathers once.
 */
#include "ui/menus/MenuScript.h"

#include "core/fade/FadeTool.h"
#include "core/game/GameManager.h"
#include "core/text/TextManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/menus/MenuManager.h"

HUSH_REGISTER_COMPONENT(MenuScript);

using Edge = RectTransform::Edge;

namespace {
constexpr const char* kFilter = "Menu";
}

void MenuScript::OnEnable()
{
    // The callbacks capture a handle and not this, so a notice that arrives after the component is
    // gone returns at once.
    Handle<MenuScript> self(this);
    loaded_ = SceneManager::sceneLoaded().Subscribe([self](Scene scene, LoadSceneMode) {
        if (!self) return;
        GameManager* manager = GameManager::Instance();
        IGameMenus* menus = manager ? manager->MenuManager() : nullptr;
        if (menus && scene.name() == menus->MainMenuName()) self->FadeCoverOut();
    });
    unloaded_ = SceneManager::sceneUnloaded().Subscribe([self](Scene scene) {
        if (!self) return;
        Console::Log(kFilter, "MenuScript SceneManager_SceneUnloaded " + scene.name());
        if (scene.name() == "DisplayMenu") self->FadeCoverOut();
    });
}

void MenuScript::OnDisable()
{
    // Replacing the subscriptions with empty ones ends the listening until the next OnEnable.
    loaded_ = {};
    unloaded_ = {};
}

void MenuScript::FadeCoverOut()
{
    FadeTool* tool = cover.Get();
    if (!tool) return;
    tool->SetToMaxAlpha();
    Handle<GameObject> coverObject(tool->gameObject());
    // The times are named for the scene, not the cover: the cover fading out takes fadeInTime, and
    // the cover fading in for Restart takes fadeOutTime.
    tool->StartFadeOut(
        [coverObject] {
            if (GameObject* object = coverObject.Get()) object->SetActive(false);
        },
        fadeInTime);
}

void MenuScript::PlayButtonClick()
{
    // A click that comes while the sound is still playing does not start it again.
    if (AudioSource* sound = clickAudio.Get(); sound && !sound->isPlaying()) sound->Play();
}

void MenuScript::Resume() { Console::Log(kFilter, "Resume "); }

void MenuScript::Restart()
{
    FadeTool* tool = cover.Get();
    if (!tool) return;
    // FadeCoverOut leaves the cover object switched off when it completes, so it has to be
    // switched on before it can fade in.
    tool->gameObject()->SetActive(true);
    tool->StartFadeIn(
        false,
        [] {
            // The manager and its current level are looked up when the fade completes, not when it
            // starts, and the callback holds nothing of this menu.
            if (GameManager* manager = GameManager::Instance()) manager->RestartLevel(manager->CurrentLevel(), true);
        },
        fadeOutTime);
}

void MenuScript::DisplayMenu()
{
    Console::Log(kFilter, std::string("GoToDisplayMenu ") + (Screen::fullScreen() ? "True" : "False"));
    PlayButtonClick();
}

void MenuScript::Exit()
{
    Console::Log(kFilter, "Exit");
    PlayButtonClick();
}

::TextManager* MenuScript::Texts() { return GetComponent<::TextManager>(); }

void MenuScript::CollectParts()
{
    // The children are gathered only once, so texts and buttons added below this object later are
    // not laid out.
    if (partsCollected_) return;
    partsCollected_ = true;
    for (Text* text : gameObject()->GetComponentsInChildren<Text>(true)) texts_.emplace_back(text);
    for (Button* button : gameObject()->GetComponentsInChildren<Button>(true)) buttons_.emplace_back(button);
}

void MenuScript::UpdateDeviceUISettings(SettingsDefaultMenu* settings)
{
    // Without settings nothing is touched, and the children are not gathered until the first call
    // that has some.
    if (!settings) return;
    CollectParts();
    const Vector2 size = settings->highlightSize;
    const float n = static_cast<float>(buttons_.size());
    if (RectTransform* column = buttonGroupRT.Get()) {
        // The height covers all buttons and the gaps between them: 3 buttons of height 40 with a
        // spacing of 10 give 120 + 20 = 140. The max keeps the gap count from going to -1 when
        // there are no buttons.
        column->SetInsetAndSizeFromParentEdge(Edge::Left, settings->marginLeft, size.x);
        column->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                          size.y * n + settings->spaceBetweenButtons * std::max(n - 1.0f, 0.0f));
    }
    for (const Handle<Text>& handle : texts_) {
        Text* text = handle.Get();
        if (!text) continue;
        text->fontSize = settings->fontSize;
        if (RectTransform* rect = text->GetComponent<RectTransform>()) {
            rect->SetInsetAndSizeFromParentEdge(Edge::Left, static_cast<float>(settings->marginInsideHightlight), size.x);
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
        }
    }
    // The column's grid: one highlight-sized cell a button, spaceBetweenButtons apart, padded on the left.
    float y = 0.0f;
    for (const Handle<Button>& handle : buttons_) {
        Button* button = handle.Get();
        // A button that is gone is skipped before y advances, so the ones after it close up and
        // leave no empty row.
        if (!button) continue;
        button->highlightedColor = settings->highlightColor;
        button->pressedColor = settings->highlightColor;
        if (RectTransform* rect = button->GetComponent<RectTransform>()) {
            rect->SetInsetAndSizeFromParentEdge(Edge::Left, static_cast<float>(settings->marginInsideHightlight), size.x);
            rect->SetInsetAndSizeFromParentEdge(Edge::Top, y, size.y);
        }
        // With height 40 and spacing 10 the tops fall at 0, 50 and 100, so the third button ends
        // at 140, the column height worked out above.
        y += size.y + settings->spaceBetweenButtons;
    }
}

void MenuScript::Describe(FieldTable<MenuScript>& t)
{
    t.Field("cover", &MenuScript::cover);
    t.Field("buttonGroupRT", &MenuScript::buttonGroupRT);
    t.Field("clickAudio", &MenuScript::clickAudio);
    t.Field("fadeInTime", &MenuScript::fadeInTime, ContentRanges::kSeconds);
    t.Field("fadeOutTime", &MenuScript::fadeOutTime, ContentRanges::kSeconds);
    t.Method("PlayButtonClick", &MenuScript::PlayButtonClick);
    t.Method("Resume", &MenuScript::Resume);
    t.Method("Restart", &MenuScript::Restart);
    t.Method("DisplayMenu", &MenuScript::DisplayMenu);
    t.Method("Exit", &MenuScript::Exit);
}
