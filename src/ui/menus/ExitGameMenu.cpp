/*
 * Runs the exit overlay as a chain of cover fades. Start uncovers the overlay; both buttons go
 * through CoverThen, which covers it again and then hands control to a callback that removes the
 * menu or quits. The flag fadeInProgress ties these together: Start and CoverThen set it, their
 * fade callbacks clear it, and Update and CoverThen do nothing while it is set.
 */
#include "ui/menus/ExitGameMenu.h"

#include "core/fade/FadeTool.h"
#include "core/game/GameManager.h"
#include "core/input/InputHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Console.h"
#include "ui/menus/MenuManager.h"

HUSH_REGISTER_COMPONENT(ExitGameMenu);

namespace {
constexpr const char* kFilter = "Menu";
}

void ExitGameMenu::Start()
{
    FadeTool* tool = cover.Get();
    if (!tool) return;
    tool->gameObject()->SetActive(true);
    tool->SetToMaxAlpha();
    fadeInProgress = true;
    Handle<ExitGameMenu> self(this);
    Handle<GameObject> coverObject(tool->gameObject());
    // The callback holds handles instead of raw pointers, because the cover or the menu may be
    // gone by the time the fade ends; each is checked on its own.
    tool->StartFadeOut(
        [self, coverObject] {
            if (GameObject* object = coverObject.Get()) object->SetActive(false);
            if (self) self->fadeInProgress = false;
        },
        fadeInTime);
}

void ExitGameMenu::Update()
{
    if (fadeInProgress || !InputHandler::EscapeKeyPressed()) return;
    FadeTool* tool = cover.Get();
    // The tool's own flag also catches a fade that this menu did not start and so did not record
    // in fadeInProgress.
    if (tool && tool->FadeInProgress()) return;
    if (!(SceneManager::GetActiveScene() == Scene(gameObject()->scene()))) return;
    Console::Log(kFilter, "ExitGameMenu Escape pressed");
    CancelButtonClicked();
}

void ExitGameMenu::PlayButtonClick()
{
    if (AudioSource* sound = clickAudio.Get(); sound && !sound->isPlaying()) sound->Play();
}

// done is a plain function pointer, so the callbacks cannot capture anything and get the menu as
// their argument.
bool ExitGameMenu::CoverThen(void (*done)(ExitGameMenu&))
{
    FadeTool* tool = cover.Get();
    // A second click during the fade ends here, so one cover fade runs one done.
    if (fadeInProgress || !tool) return false;
    fadeInProgress = true;
    tool->gameObject()->SetActive(true);
    Handle<ExitGameMenu> self(this);
    tool->StartFadeIn(
        false,
        [self, done] {
            if (!self) return;
            self->fadeInProgress = false;
            done(*self);
        },
        fadeOutTime);
    return true;
}

void ExitGameMenu::CancelButtonClicked()
{
    PlayButtonClick();
    CoverThen([](ExitGameMenu& menu) {
        GameManager* manager = GameManager::Instance();
        if (::MenuManager* menus = manager ? manager->GetComponent<::MenuManager>() : nullptr)
            menus->RemoveMenu(Scene(menu.gameObject()->scene()).name());
    });
}

void ExitGameMenu::ExitButtonClicked()
{
    Console::Log(kFilter, "Exit");
    PlayButtonClick();
    CoverThen([](ExitGameMenu&) { Application::Quit(); });
}

void ExitGameMenu::Describe(FieldTable<ExitGameMenu>& t)
{
    t.Field("cover", &ExitGameMenu::cover);
    t.Field("clickAudio", &ExitGameMenu::clickAudio);
    t.Field("fadeInTime", &ExitGameMenu::fadeInTime, ContentRanges::kSeconds);
    t.Field("fadeOutTime", &ExitGameMenu::fadeOutTime, ContentRanges::kSeconds);
    t.Method("CancelButtonClicked", &ExitGameMenu::CancelButtonClicked);
    t.Method("ExitButtonClicked", &ExitGameMenu::ExitButtonClicked);
}
