/*
 * Decides once, in Start, whether the feedback button is switched on; the script only ever
 * activates it, so when the build says no the button keeps its authored state.
 */
#include "flow/game/InitialiseGameScene.h"

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT_AS(Tamarin::InitialiseGameScene, "InitialiseGameScene");

namespace Tamarin {

void InitialiseGameScene::Describe(FieldTable<InitialiseGameScene>& t)
{
    t.Field("feedbackButton", &InitialiseGameScene::feedbackButton);
}

void InitialiseGameScene::Start()
{
    GameObject* button = feedbackButton.Get();
    if (!button) return;
    GameManager* gm = GameManager::Instance();
    // Without a game manager build stays null, and the button is then shown.
    BuildSettings* build = gm ? (gm->ChosenBuildSettings() ? gm->ChosenBuildSettings() : gm->fullGameBuild.Get()) : nullptr;
    if (build && !build->showFeedbackButton) return;
    button->SetActive(true);
}

} // namespace Tamarin
