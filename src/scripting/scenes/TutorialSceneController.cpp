/*
 * Runs a tutorial scene on a clock that SkipScene ends, and lays its picture and texts out when a
 * device preset is handed in. The clock starts in OnEnable and starts again when a menu over the
 * scene is unloaded. Update, the skip button and the clock all lead to SkipScene, where
 * fadeOutInProgress keeps a second fade from starting. Layout moves between world, screen and
 * interface coordinates, because the picture is a world object and the texts are interface
 * objects.
 */
#include "scripting/scenes/TutorialSceneController.h"

#include "core/game/GameManager.h"
#include "core/game/IGameMenus.h"
#include "core/level/LevelManager.h"
#include "core/text/TextManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scripting/scenes/SceneScriptTerms.h"
#include "ui/level/SkipButton.h"

HUSH_REGISTER_COMPONENT(TutorialSceneController);

void TutorialSceneController::Describe(FieldTable<TutorialSceneController>& t)
{
    t.Field("text1", &TutorialSceneController::text1);
    t.Field("text2", &TutorialSceneController::text2);
    t.Field("text1Tag", &TutorialSceneController::text1Tag);
    t.Field("text2Tag", &TutorialSceneController::text2Tag);
    t.Field("skipButton", &TutorialSceneController::skipButton);
    t.Field("fadeInTime", &TutorialSceneController::fadeInTime, ContentRanges::kSeconds);
    t.Field("fadeOutTime", &TutorialSceneController::fadeOutTime, ContentRanges::kSeconds);
    t.Field("goToNextSceneTime", &TutorialSceneController::goToNextSceneTime, ContentRanges::kSeconds);
    t.Field("content", &TutorialSceneController::content);
    t.Field("contentBackground", &TutorialSceneController::contentBackground);
    t.Method("SkipScene", &TutorialSceneController::SkipScene);
    t.Method("ReadyToRestart", &TutorialSceneController::ReadyToRestart);
}

void TutorialSceneController::OnEnable()
{
    // Time spent in a menu would otherwise count towards goToNextSceneTime, and the scene could
    // end as soon as the menu closed. The subscription is held from enable to disable.
    unloaded_ = SceneScriptTerms::RestartClockOnOtherSceneUnloaded(this);
    autoGoToNextStartTime = Time::time();
    fadeOutInProgress = false;
}

void TutorialSceneController::OnDisable() { unloaded_.Reset(); }

void TutorialSceneController::Start()
{
    fadeOutInProgress = false;
    SceneScriptTerms::FadeSceneIn(this, fadeInTime);
}

// A press on a selected control is not taken as a wish to leave.
bool TutorialSceneController::ShouldChangeScene() { return restartAllowed && !SceneScriptTerms::ControlSelected(); }

namespace {

// The screen point of a point in the local space of an interface object (its pivot at local 0).
Vector2 InterfaceToScreen(RectTransform& rect, Vector2 local)
{
    const Rect screen = rect.ScreenRect();
    // The pivot is given as a fraction of the rectangle: with x 100, width 800 and pivot 0.5 it
    // lies at screen x 500, and the local vector is added from there.
    const Vector2 pivot(screen.x + screen.width * rect.pivot.x, screen.y + screen.height * rect.pivot.y);
    return pivot + rect.LocalToScreenVector(local);
}

// The inverse of InterfaceToScreen: the pivot's screen point is taken off before the vector is
// turned into local units.
Vector2 ScreenToInterface(RectTransform& rect, Vector2 screenPoint)
{
    const Rect screen = rect.ScreenRect();
    const Vector2 pivot(screen.x + screen.width * rect.pivot.x, screen.y + screen.height * rect.pivot.y);
    return rect.ScreenToLocalVector(screenPoint - pivot);
}

void PlaceText(Text* text, const std::string& tag, int fontSize, float x, float top, float space)
{
    GameManager* gm = GameManager::Instance();
    TextManager* texts = gm ? gm->TextManager() : nullptr;
    // Phones read a separate text, so a tag "Hint" is looked up as "HintMobile". Without a text
    // manager the text keeps its present words.
    const std::string key = Application::isMobilePlatform() ? tag + "Mobile" : tag;
    if (texts) text->text = texts->SimpleTextFromTag(key);
    text->fontSize = fontSize;
    if (RectTransform* rect = text->GetComponent<RectTransform>())
        rect->anchoredPosition = Vector2(x, top - space - rect->sizeDelta.y / 2.0f);
}

} // namespace

void TutorialSceneController::UpdateDeviceUISettings(IngameUISettings* preset)
{
    if (!preset) return;
    // Stays 0 when the picture, its frame's sprite, the main camera or the parent rectangle is
    // missing; the texts are then placed from that height.
    float y0 = 0.0f;
    Text* first = text1.Get();
    GameObject* parent = first ? first->gameObject()->parent() : nullptr;
    RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    Camera* camera = Camera::main();
    if (GameObject* picture = content.Get()) {
        const float s = preset->tutorialContentScale;
        picture->transform().SetLocalScale(Vector3(s, s, 1.0f));
        GameObject* frame = contentBackground.Get();
        SpriteRenderer* sprite = frame ? frame->GetComponent<SpriteRenderer>() : nullptr;
        if (sprite && camera && parentRect) {
            // The sprite's lower left corner, half its size from the centre, goes from the frame's
            // local space to world, to screen and to the texts' parent; only its height is used,
            // as the top line for the texts.
            const Vector3 corner = frame->transform().TransformPoint(Vector3(-sprite->size.x / 2.0f, -sprite->size.y / 2.0f, 0.0f));
            const Vector3 screen = camera->WorldToScreenPoint(corner);
            y0 = ScreenToInterface(*parentRect, Vector2(screen.x, screen.y)).y;
        }
        if (camera && parentRect) {
            // The offset is in the parent's local units, measured from its pivot, so it must pass
            // through the screen to become a world position.
            const Vector2 screen = InterfaceToScreen(*parentRect, Vector2(0.0f, static_cast<float>(preset->tutorialContentCenterOffsetY)));
            Vector3 world = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f));
            // Keeps the picture in the world's z = 0 plane, whatever depth the camera conversion
            // gives.
            world.z = 0.0f;
            picture->transform().SetPosition(world);
        }
    }
    const float space = static_cast<float>(preset->tutorialSpaceContentToText);
    float x = 0.0f;
    if (first) {
        RectTransform* rect = first->GetComponent<RectTransform>();
        // The first text keeps its authored x and passes it on to the second, whose own x is
        // overwritten; without a first text that x is 0.
        x = rect ? rect->anchoredPosition.x : 0.0f;
        PlaceText(first, text1Tag, preset->tutorialFontSize, x, y0, space);
    }
    if (Text* second = text2.Get()) PlaceText(second, text2Tag, preset->tutorialFontSize, x, y0, space);
}

void TutorialSceneController::SkipScene()
{
    if (fadeOutInProgress) return;
    Handle<TutorialSceneController> self(this);
    auto covered = [self] {
        TutorialSceneController* s = self.Get();
        if (!s) return;
        // Cleared before leaving, so input is not left blocked should this scene stay loaded under
        // the main menu.
        s->fadeOutInProgress = false;
        GameManager* gm = GameManager::Instance();
        // A tutorial opened outside a level has no next scene to go to, so it ends in the main
        // menu.
        if (gm && gm->CurrentLevel()) {
            if (LevelManager* level = SceneScriptTerms::Level(s)) level->LoadNextScene(false);
        } else if (IGameMenus* menus = gm ? gm->MenuManager() : nullptr) {
            menus->AddMainMenu();
        }
    };
    // The scene changes in the cover's callback, so the player does not see the swap; without a
    // cover it happens at once.
    if (ILevelCover* cover = SceneScriptTerms::Cover(this)) cover->CoverGame(fadeOutTime, covered);
    else covered();
    if (LevelManager* level = SceneScriptTerms::Level(this)) level->FadeAllSoundsOut(fadeOutTime);
    fadeOutInProgress = true;
}

void TutorialSceneController::Update()
{
    using namespace SceneScriptTerms;
    if (MenuLoaded(this) || fadeOutInProgress) return;
    SkipButton* skip = skipButton.Get();
    // A tap that brings the button takes this frame, and the clock is checked again in the next.
    // The clock also runs while a control is selected: started at 42 s with the default 10 s, it
    // ends the scene once the time is past 52 s.
    if (Tap(this) && skip && !ControlSelected() && !skip->IsVisible()) skip->AddToScreen();
    else if (Time::time() - autoGoToNextStartTime > goToNextSceneTime) SkipScene();
    if (Escape()) {
        // Sets fadeOutInProgress until the menu is there, so the clock cannot start a skip on the
        // way.
        GoToMenuBlockingInput(this);
        return;
    }
    SwitchScreenOnKeys();
}
