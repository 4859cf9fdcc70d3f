/*
 * Reads the input once per frame and routes it in the order tap, zoom, desktop keys. HandleTap
 * chooses the receiver by the level manager's state, and HandleGameTap offers a tap on the world
 * to the interface first, then to the heroine and the layers. The UserInput record is created only
 * when UserInput() is called; until then a game tap gets no further than the interface. The level
 * manager, the heroine and placed layers are cached in handles and searched for again when a
 * handle is empty.
 */
#include "flow/input/UserInputManager.h"

#include "core/device/ResolutionManager.h"
#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "core/input/InputHandler.h"
#include "core/input/TouchTapDetector.h"
#include "core/input/UserInput.h"
#include "core/input/UserInputSeams.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "core/shared/Shared.h"
#include "core/timeline/DialogTimelineManager.h"
#include "flow/input/LevelTapTargets.h"
#include "flow/layer/GameLayerController.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryUI.h"
#include "items/scene/SceneItemManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "space/camera/CameraController.h"
#include "space/gates/LayerGateManager.h"
#include "ui/level/CheatMenu.h"
#include "ui/level/LevelUIManager.h"

#include <sstream>
#include <string>

HUSH_REGISTER_COMPONENT(UserInputManager);

namespace {

constexpr const char* kFilter = "UserInput";

template <class T>
T* FindOnTagged(const char* tag)
{
    Engine* engine = Engine::Current();
    return engine ? engine->FindFirst<T>(ObjectQuery{.tag = tag}) : nullptr;
}

bool AltHeld() { return Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt); }
bool AltDown() { return Input::GetKeyDown(KeyCode::LeftAlt) || Input::GetKeyDown(KeyCode::RightAlt); }

} // namespace

// Constructor and destructor are defined here because the header only forward declares UserInput
// and LevelTapTargets, and the unique_ptr members need the complete types to destroy them.
UserInputManager::UserInputManager() = default;
UserInputManager::~UserInputManager() = default;

void UserInputManager::Describe(FieldTable<UserInputManager>& t)
{
    t.Method("PrintMouseHitsObject", &UserInputManager::PrintMouseHitsObject);
}

void UserInputManager::Awake() { touchTapdetector = GetComponent<TouchTapDetector>(); }

void UserInputManager::Start()
{
    InventoryHandler* inventory = InventoryHandler::Find();
    InventoryUI* bar = inventory ? inventory->UI() : nullptr;
    if (bar) inventoryButton_ = bar->onInventoryButtonClicked.Subscribe([this](InventoryObject* obj) { InventoryButtonClicked(obj); });
}

void UserInputManager::InventoryButtonClicked(InventoryObject* selectedObj)
{
    InventoryHandler* inventory = InventoryHandler::Find();
    if (!inventory) return;
    if (!selectedObj) {
        inventory->Unselect();
        return;
    }
    // The selection is made before the layer is looked up, so it stands even when no item manager
    // is there to be told.
    inventory->SelectObject(selectedObj);
    GameLayer* layer = Layers()->CurrentGameLayer();
    if (SceneItemManager* items = layer ? layer->ItemManager<SceneItemManager>() : nullptr) items->InventoryObjectSelected(selectedObj);
}

ILayerHeroine* UserInputManager::McScript()
{
    // The search goes by interface but the handle holds a Component, so the result is cast across
    // for storing and cast back on return.
    if (!mcScript)
        if (ILayerHeroine* heroine = FindOnTagged<ILayerHeroine>("MainCharacter")) mcScript = dynamic_cast<Component*>(heroine);
    return dynamic_cast<ILayerHeroine*>(mcScript.Get());
}

::UserInput* UserInputManager::UserInput()
{
    if (!userInput) {
        // Called for its side effect of filling mcScript. The record is built once, with whatever
        // component was found by then, or null without a heroine.
        McScript();
        userInput = std::make_unique<::UserInput>(mcScript.Get());
    }
    return userInput.get();
}

::LevelManager* UserInputManager::LevelManager()
{
    if (!_levelManager) _levelManager = FindOnTagged<::LevelManager>("MainGameObject");
    return _levelManager.Get();
}

ITapLayers* UserInputManager::Layers()
{
    // A miss is stamped, so the search by name is not repeated on every call while the stamp
    // holds; the fallback built below serves meanwhile.
    if (!layers_ && !layersMiss_.Holds()) {
        if (Engine* engine = Engine::Current())
            if (ITapLayers* layers = engine->FindFirst<ITapLayers>(ObjectQuery{.name = "GameLayers"}))
                layers_ = dynamic_cast<Component*>(layers);
        if (!layers_) layersMiss_.Take();
    }
    if (auto* placed = dynamic_cast<ITapLayers*>(layers_.Get())) return placed;
    if (!levelTargets_) levelTargets_ = std::make_unique<LevelTapTargets>();
    return levelTargets_.get();
}

CameraController* UserInputManager::MainCameraController()
{
    Camera* camera = Camera::main();
    return camera ? camera->GetComponent<CameraController>() : nullptr;
}

// The level manager's settings win over the game manager's chosen ones. With neither the answer is
// false, which leaves the Z and T keys working.
bool UserInputManager::IsReleaseBuild()
{
    BuildSettings* settings = nullptr;
    if (::LevelManager* lm = LevelManager()) settings = lm->Settings();
    if (!settings)
        if (GameManager* gm = GameManager::Instance()) settings = gm->ChosenBuildSettings();
    return settings && settings->ReleaseBuild;
}

bool UserInputManager::IsCutscene()
{
    GameManager* gm = GameManager::Instance();
    const LevelData* level = gm ? gm->CurrentLevel() : nullptr;
    return level && level->CurrentSceneCutscene();
}

void UserInputManager::Update()
{
    EventSystem* events = EventSystem::current();
    // Read once before anything is routed, so the tap is judged by the control selected at this
    // point even if its handling changes the selection.
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    ::LevelManager* lm = LevelManager();
    if (lm && lm->IsMenuLoaded()) return;
    if (ILevelInterface* ui = lm ? lm->UIManager() : nullptr; ui && ui->FeedbackFormVisible()) return;
    TouchTapDetector* detector = touchTapdetector.Get();
    if (detector && detector->OneFingerTapDiscovered()) HandleTap(selected);
    // Runs after the tap and reads the level state afresh, so a tap that moves the game out of
    // GameUserInput also blocks the zoom in the same frame.
    HandleZoom();
    CheckForDesktopKeys();
}

void UserInputManager::HandleTap(GameObject* selected)
{
    ::LevelManager* lm = LevelManager();
    // Without a level manager a tap counts as ordinary game input.
    const auto state = lm ? lm->GameState() : ::LevelManager::InputState::GameUserInput;
    Console::Log(kFilter, "OneFingerTapDiscovered selected " + (selected ? selected->name() : std::string("null")) +
                              " touchCount " + std::to_string(Input::touchCount()) + " state " + InputStateName(state) +
                              " platform " + PlatformFamilyName(Screen::platform()));
    switch (state) {
    case ::LevelManager::InputState::TimelineInput: {
        ILevelInterface* ui = lm ? lm->UIManager() : nullptr;
        ILevelItemScreen* itemScreen = ui ? ui->ItemScreen() : nullptr;
        // A visible item screen uses up the tap: it starts to hide, and the dialog is not told of
        // the tap.
        if (itemScreen && itemScreen->ScreenVisible()) itemScreen->StartHideAnimation();
        else if (::DialogTimelineManager* dialog = lm ? lm->DialogTimelineManager() : nullptr) dialog->UserTapped();
        break;
    }
    // The tap does nothing for the level in this state, but the cheat menu check after the switch
    // still runs.
    case ::LevelManager::InputState::DialogTimelineInput: break;
    case ::LevelManager::InputState::GameUserInput:
        // With an interface control selected, the world does not get the same tap as well.
        if (!selected) HandleGameTap();
        break;
    }
    // A control outside the cheat menu closes it (the menu button toggles it itself).
    auto* ui = lm ? dynamic_cast<LevelUIManager*>(lm->UIManager()) : nullptr;
    ::CheatMenu* cheat = ui ? ui->CheatMenu() : nullptr;
    Button* menuButton = ui ? ui->MenuButton() : nullptr;
    if (cheat && cheat->ShouldHideMenuOnSelected(selected) && !(menuButton && selected == menuButton->gameObject()))
        cheat->HideMenu();
}

void UserInputManager::HandleGameTap()
{
    ::LevelManager* lm = LevelManager();
    ILevelInterface* ui = lm ? lm->UIManager() : nullptr;
    // The interface sees the record before UpdateGameTouchPoint, so it may be null or still hold
    // the earlier touch point. The member is passed instead of calling UserInput(), which would
    // create the record.
    if (ui && ui->HandleUserTapped(userInput.get())) return;
    ::UserInput* record = userInput.get();
    if (!record) return;
    record->UpdateGameTouchPoint();
    Console::Log(kFilter, name() + " UpdateTouchPoint " + PointText(record->TouchPoint()));
    ITapLayers* layers = Layers();
    TouchTapDetector* detector = touchTapdetector.Get();
    // While the layer insists on its item, the tap goes to the items alone and the heroine gets no
    // new goal.
    if (layers && layers->MustStayOnItem()) {
        layers->TapOnItems();
        if (detector) detector->ResetDoubleTap();
        Console::Log(kFilter, "UpdateTouchPoint MustStayOnItem true TapOnItems and reset");
    } else if (!ui || !ui->UIBlockForWalking(nullptr)) {
        // The undefined value marks that no gate supplied a goal. For a tap at (3, 2) without one,
        // tileCenter becomes true and the heroine is sent (3, 2); if the gate manager answers (5,
        // 1), she is sent (5, 1) with tileCenter false.
        Vector2 goal = Shared::Vector2UnDefined();
        if (GameLayer* layer = layers ? layers->CurrentGameLayer() : nullptr)
            if (GameObject* rooms = layer->gameObject()->FindChild("Rooms"))
                if (auto* gates = rooms->GetComponent<LayerGateManager>()) goal = gates->RoomGateGoalFromTouch(record->TouchPoint());
        const bool tileCenter = goal == Shared::Vector2UnDefined();
        if (tileCenter) goal = record->TouchPoint();
        if (ILayerHeroine* heroine = McScript()) heroine->TapPointFromUser(goal, detector && detector->doubleTapDiscovered, tileCenter);
        // Here the layer gets the tap only after the heroine has been given her goal.
        if (layers) layers->TapOnItems();
        Console::Log(kFilter, "UpdateTouchPoint MustStayOnItem false");
    }
    // Asked after TapOnItems, so an item selected by this very tap keeps the inventory from
    // getting it too. This also runs when the interface blocked walking.
    if (layers && !layers->HasSelectedItem()) layers->InventoryTapOnScreen();
}

void UserInputManager::HandleZoom()
{
    ::LevelManager* lm = LevelManager();
    // Without a level manager only the cutscene test can block the zoom.
    if (IsCutscene() || (lm && lm->GameState() != ::LevelManager::InputState::GameUserInput)) return;
    CameraController* camera = MainCameraController();
    TouchTapDetector* detector = touchTapdetector.Get();
    if (!camera || !detector) return;
    const TouchTapDetector::TwoFingerMove pinch = detector->GetPinch();
    ITapLayers* layers = Layers();
    // The current zoom decides which pinch counts: MoveOut while zoomed in, MoveIn while zoomed
    // out. Repeating a gesture in the same direction does nothing, and the covers are told only
    // when the camera is told.
    if (camera->isZoomedIn && pinch == TouchTapDetector::TwoFingerMove::MoveOut) {
        camera->ZoomOut();
        if (layers) layers->ZoomOutCovers();
        Console::Log(kFilter, "ZoomOut ");
    } else if (!camera->isZoomedIn && pinch == TouchTapDetector::TwoFingerMove::MoveIn) {
        camera->ZoomIn();
        if (layers) layers->ZoomInCovers();
        Console::Log(kFilter, "ZoomIn ");
    }
}

void UserInputManager::CheckForDesktopKeys()
{
    ::LevelManager* lm = LevelManager();
    // Update has tested this already, but the method is public and can be called on its own.
    if (lm && lm->IsMenuLoaded()) return;
    ILevelCover* cover = lm ? lm->GameCover() : nullptr;
    // While the cover fades in, Escape is not used up and the remaining keys are still tested.
    if (InputHandler::EscapeKeyPressed() && lm && !(cover && cover->FadeInInProgress())) {
        lm->GoToMenu();
        return;
    }
    // Either key may come second: Alt held as Return goes down, or Return held as Alt goes down.
    // One of the two must go down in this frame, so holding both does not switch the mode again
    // and again.
    const bool altReturn = (Input::GetKeyDown(KeyCode::Return) && AltHeld()) ||
                           (AltDown() && Input::GetKey(KeyCode::Return));
    if (altReturn) {
        // The return below stands outside this test, so the combination is used up even without a
        // resolution manager.
        if (ResolutionManager* resolution = ResolutionManager::Instance()) resolution->SwitchBetweenFullScreenAndWindowed();
        return;
    }
    // This path makes none of the cutscene or state tests of HandleZoom and moves the camera
    // alone, without telling the layer's covers.
    if (Input::GetKeyDown(KeyCode::Z) && !IsReleaseBuild()) {
        if (CameraController* camera = MainCameraController()) {
            if (camera->isZoomedIn)
                camera->ZoomOut();
            else
                camera->ZoomIn();
        }
        return;
    }
    if (Input::GetKeyDown(KeyCode::T) && !IsReleaseBuild()) {
        // Only a scale of exactly 1 becomes 2; every other value goes back to 1, so 2 gives 1 and
        // a stopped 0 gives 1 as well.
        const float scale = Time::timeScale() == 1.0f ? 2.0f : 1.0f;
        Time::SetTimeScale(scale);
        std::ostringstream text;
        text << "TimeScale " << scale;
        Console::Log(kFilter, text.str());
    }
}

void UserInputManager::PrintMouseHitsObject()
{
    for (const Engine::PointHit& hit : Engine::Current()->HitsAt(InputHandler::MousePosInScreenCoordinates())) {
        std::ostringstream line;
        // The kind of hit changes only the prefix; interface and world hits share one list and are
        // logged in the order HitsAt returns them.
        line << (hit.onInterface ? "UI Hitten " : "Hitten ") << hit.object->name() << " dist " << hit.distance;
        Console::Log(kFilter, line.str());
    }
}
