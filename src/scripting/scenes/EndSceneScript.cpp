/*
 * The end scenes share one base that fades the scene in, covers it on leaving and runs an action
 * behind the cover. That action opens the main menu or restarts the level, while fadeOutInProgress
 * keeps key handling from starting a second exit. Two of the scenes also hide a reset button in
 * Start and bring it back on a key press, after the closing text has faded. Derived Start methods
 * call the base one first.
 */
#include "scripting/scenes/EndSceneScript.h"

#include "core/fade/FadeTool.h"
#include "core/game/AddEndScene.h"
#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/IGameMenus.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scripting/scenes/SceneScriptTerms.h"

#include <vector>

HUSH_REGISTER_COMPONENT(DemoEndSceneScript);
HUSH_REGISTER_COMPONENT(DemoMobileEnd);
HUSH_REGISTER_COMPONENT(BetaEndScene);
HUSH_REGISTER_COMPONENT(GamePlaceholderEnd);

namespace {

// The fade tools of the object and of its active descendants.
std::vector<FadeTool*> ButtonFadeTools(GameObject* object)
{
    // The object's own tools are gathered separately and the search starts at its children, so
    // none is listed twice.
    std::vector<FadeTool*> tools = object->GetComponents<FadeTool>();
    for (int i = 0; i < object->childCount(); ++i)
        for (FadeTool* tool : object->GetChild(i)->GetComponentsInChildren<FadeTool>(false)) tools.push_back(tool);
    return tools;
}

FadeTool* TextFadeTool(Text* text) { return text ? text->GetComponent<FadeTool>() : nullptr; }

} // namespace

// ---- shared ----

void EndSceneScript::Start()
{
    fadeOutInProgress = false;
    SceneScriptTerms::FadeSceneIn(this, fadeInTime);
}

bool EndSceneScript::ShouldChangeScene() { return restartAllowed && !SceneScriptTerms::ControlSelected(); }

void EndSceneScript::CoverAndFadeOut(std::function<void()> covered)
{
    // The handle guards only the flag; the covered action runs even when this script is gone by
    // then. It must not be empty, because calling an empty std::function throws.
    Handle<EndSceneScript> self(this);
    auto done = [self, covered = std::move(covered)] {
        if (EndSceneScript* s = self.Get()) s->fadeOutInProgress = false;
        covered();
    };
    if (ILevelCover* cover = SceneScriptTerms::Cover(this)) cover->CoverGame(fadeOutTime, done);
    else done();
    if (LevelManager* level = SceneScriptTerms::Level(this)) level->FadeAllSoundsOut(fadeOutTime);
    fadeOutInProgress = true;
}

void EndSceneScript::Leave()
{
    CoverAndFadeOut([] {
        GameManager* gm = GameManager::Instance();
        if (IGameMenus* menus = gm ? gm->MenuManager() : nullptr) menus->AddMainMenu();
    });
}

void EndSceneScript::RestartLevelWithoutSave(std::function<void()> then)
{
    CoverAndFadeOut([then = std::move(then)] {
        if (GameManager* gm = GameManager::Instance()) gm->RestartLevel(gm->CurrentLevel(), true);
        // The follow-up is optional and runs after the restart has been requested.
        if (then) then();
    });
}

void EndSceneScript::HideResetButton(Button* resetButton)
{
    if (!resetButton) return;
    // Only the alpha is lowered and the object is left as it is. RevealResetButtonOnKey relies on
    // this, as it accepts only a button that is faded out.
    for (FadeTool* tool : ButtonFadeTools(resetButton->gameObject())) tool->SetToMinAlpha();
}

bool EndSceneScript::RevealResetButtonOnKey(Button* resetButton)
{
    if (!resetButton || fadeOutInProgress || !Input::anyKey()) return false;
    FadeTool* buttonTool = resetButton->GetComponent<FadeTool>();
    // A held key reports input in frame after frame, so a button that is already shown or on its
    // way in must not start again.
    if (!buttonTool || !buttonTool->IsFadedOut() || buttonTool->FadeInInProgress()) return false;
    FadeTool* textTool = TextFadeTool(endDemoText.Get());
    // While the text fades, the button still counts as faded out; without this test each frame
    // with a key held would restart the text's fade.
    if (textTool && textTool->FadeOutInProgress()) return false;
    Handle<GameObject> button(resetButton->gameObject());
    auto reveal = [button] {
        GameObject* object = button.Get();
        if (!object) return;
        // Activation comes before the tools are gathered, because ButtonFadeTools leaves out
        // inactive descendants.
        object->SetActive(true);
        for (FadeTool* tool : ButtonFadeTools(object)) tool->StartFadeIn(false, {}, tool->fadeAlphaDuration);
    };
    // The button waits for the text to disappear, so the two do not overlap; with no text tool it
    // comes in at once.
    if (textTool) textTool->StartFadeOut(reveal, textTool->fadeAlphaDuration);
    else reveal();
    return true;
}

bool EndSceneScript::LeaveOnEscapeOrReveal(Button* resetButton)
{
    // Escape is tested first because it also counts as a key and would otherwise reveal the button
    // instead of leaving.
    if (SceneScriptTerms::Escape() && !fadeOutInProgress) {
        Leave();
        return true;
    }
    return RevealResetButtonOnKey(resetButton);
}

// ---- DemoEndSceneScript ----

void DemoEndSceneScript::Describe(FieldTable<DemoEndSceneScript>& t)
{
    DescribeCommon(t);
    t.Field("resetButton", &DemoEndSceneScript::resetButton);
    t.Method("RestartDemo", &DemoEndSceneScript::RestartDemo);
}

void DemoEndSceneScript::Start()
{
    EndSceneScript::Start();
    HideResetButton(resetButton.Get());
}

void DemoEndSceneScript::OnEnable()
{
    // When the main menu is closed over this scene, the end scene is loaded afresh in Single mode,
    // replacing what was loaded.
    unloaded_ = SceneManager::sceneUnloaded().Subscribe([](Scene scene) {
        GameManager* gm = GameManager::Instance();
        IGameMenus* menus = gm ? gm->MenuManager() : nullptr;
        if (menus && scene.name() == menus->MainMenuName()) SceneManager::LoadScene("6_c_Powerstation_end", LoadSceneMode::Single);
    });
}

void DemoEndSceneScript::OnDisable() { unloaded_.Reset(); }

void DemoEndSceneScript::Update()
{
    // The order matters: an open menu blocks everything, and a key used for leaving or revealing
    // is not also tried as a screen key.
    if (!SceneScriptTerms::MenuLoaded(this) && !LeaveOnEscapeOrReveal(resetButton.Get())) SceneScriptTerms::SwitchScreenOnKeys();
}

void DemoEndSceneScript::RestartDemo() { RestartLevelWithoutSave({}); }

// ---- DemoMobileEnd ----

void DemoMobileEnd::Describe(FieldTable<DemoMobileEnd>& t)
{
    DescribeCommon(t);
    t.Field("resetButton", &DemoMobileEnd::resetButton);
    t.Method("RestartDemo", &DemoMobileEnd::RestartDemo);
}

void DemoMobileEnd::Start()
{
    EndSceneScript::Start();
    HideResetButton(resetButton.Get());
}

void DemoMobileEnd::Update()
{
    // The result is ignored, since this variant has no screen keys to try afterwards.
    if (!SceneScriptTerms::MenuLoaded(this)) LeaveOnEscapeOrReveal(resetButton.Get());
}

void DemoMobileEnd::RestartDemo()
{
    // The main menu's scene is loaded in Single mode after the restart request, so the player
    // lands in the menu rather than in the level.
    RestartLevelWithoutSave([] {
        GameManager* gm = GameManager::Instance();
        if (IGameMenus* menus = gm ? gm->MenuManager() : nullptr) SceneManager::LoadScene(menus->MainMenuName(), LoadSceneMode::Single);
    });
}

// ---- BetaEndScene ----

void BetaEndScene::Describe(FieldTable<BetaEndScene>& t)
{
    DescribeCommon(t);
    t.Field("link", &BetaEndScene::link);
    t.Method("GoToForm", &BetaEndScene::GoToForm);
}

void BetaEndScene::Start()
{
    EndSceneScript::Start();
    GameManager* gm = GameManager::Instance();
    BuildSettings* build = gm ? gm->ChosenBuildSettings() : nullptr;
    // A link on the build settings' AddEndScene replaces the authored one, even if it is empty;
    // without that component the authored link stays.
    if (AddEndScene* adder = build ? build->GetComponent<AddEndScene>() : nullptr) link = adder->link;
}

void BetaEndScene::Update()
{
    using namespace SceneScriptTerms;
    if (!MenuLoaded(this)) {
        if (Escape() && !fadeOutInProgress) Leave();
        return;
    }
    SwitchScreenOnKeys();
}

void BetaEndScene::GoToForm() { Application::OpenURL(link); }

// ---- GamePlaceholderEnd ----

void GamePlaceholderEnd::Describe(FieldTable<GamePlaceholderEnd>& t) { DescribeCommon(t); }

void GamePlaceholderEnd::Update()
{
    using namespace SceneScriptTerms;
    if (MenuLoaded(this)) return;
    // Any key leaves, so Escape needs no branch of its own. The screen keys are tried only in
    // frames without a new key press or during the fade.
    if (Input::anyKeyDown() && !fadeOutInProgress) {
        Leave();
        return;
    }
    SwitchScreenOnKeys();
}
