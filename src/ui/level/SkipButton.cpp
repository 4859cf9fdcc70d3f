/*
 * Fades the skip button in and out through the FadeTool on its object, and takes the menu button
 * off the screen when the skip button is added. The object is active throughout a fade and is
 * switched off only by the fade-out's callback. Without a FadeTool the calls do nothing and
 * IsVisible is false.
 */
#include "ui/level/SkipButton.h"

#include "core/fade/FadeTool.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/level/LevelUIManager.h"

HUSH_REGISTER_COMPONENT(SkipButton);

FadeTool* SkipButton::Tool() { return GetComponent<FadeTool>(); }

void SkipButton::AddToScreen()
{
    FadeTool* tool = Tool();
    if (!tool) return;
    // With a fadeAlphaMax of 1 the alpha must be above 0.9. While FadeInProgress is true the
    // button does not count as showing, so the call starts again from the minimum alpha.
    const bool showing = gameObject()->activeInHierarchy() && !tool->FadeInProgress() &&
                         tool->GetCurrentAlpha() > tool->fadeAlphaMax - 0.1f;
    if (showing) return;
    // Set before activation, so the button does not appear at an old alpha.
    tool->SetToMinAlpha();
    gameObject()->SetActive(true);
    tool->StartFadeIn(false, {}, tool->fadeAlphaDuration);
    LevelUIManager* ui = gameObject()->GetComponentInParent<LevelUIManager>(true);
    Button* menu = ui ? ui->MenuButton() : nullptr;
    if (!menu || !menu->gameObject()->activeInHierarchy()) return;
    FadeTool* menuTool = menu->GetComponent<FadeTool>();
    if (!menuTool || !menuTool->IsVisible()) return;
    // The callback runs later, when the menu button may be gone, so it holds a handle and checks
    // it.
    Handle<GameObject> menuObject(menu->gameObject());
    menuTool->StartFadeOut(
        [menuObject] {
            if (GameObject* object = menuObject.Get()) object->SetActive(false);
        },
        menuTool->fadeAlphaDuration);
}

bool SkipButton::IsVisible()
{
    FadeTool* tool = Tool();
    return gameObject()->activeInHierarchy() && tool && tool->GetCurrentAlpha() >= tool->fadeAlphaMin + 0.1f;
}

void SkipButton::ToggleButton()
{
    Console::Log("UI", "ToggleButton");
    FadeTool* tool = Tool();
    if (!tool) return;
    // An active button that is ready for neither fade ignores the press.
    if (!gameObject()->activeInHierarchy() || tool->IsReadyToFadeIn()) {
        gameObject()->SetActive(true);
        tool->StartFadeIn(false, {}, tool->fadeAlphaDuration);
    } else if (tool->IsReadyToFadeOut()) {
        Handle<GameObject> self(gameObject());
        tool->StartFadeOut(
            [self] {
                if (GameObject* object = self.Get()) object->SetActive(false);
            },
            tool->fadeAlphaDuration);
    }
}

void SkipButton::Describe(FieldTable<SkipButton>& t)
{
    t.Method("AddToScreen", &SkipButton::AddToScreen);
    t.Method("ToggleButton", &SkipButton::ToggleButton);
}
