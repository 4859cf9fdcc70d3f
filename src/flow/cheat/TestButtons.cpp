/*
 * Flips the main camera's zoom by asking its controller for the present state on each press, so
 * the button stays in step when something else changes the zoom.
 */
#include "flow/cheat/TestButtons.h"

#include "core/game/GameManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/GameObject.h"
#include "space/camera/CameraController.h"
#include "ui/menus/LevelSelectManager.h"

HUSH_REGISTER_COMPONENT(TestButtons);

void TestButtons::Describe(FieldTable<TestButtons>& t) { t.Method("Zoom", &TestButtons::Zoom); }

LevelSelectManager* TestButtons::LevelSelectMnager()
{
    // The search runs again whenever the handle is empty, for instance after the level select it
    // found was destroyed.
    if (!_levelSelectMnager) _levelSelectMnager = Handle<LevelSelectManager>(Engine::Current()->FindFirst<LevelSelectManager>());
    return _levelSelectMnager.Get();
}

void TestButtons::Zoom()
{
    GameManager* gm = GameManager::Instance();
    // The level manager only proves that a level is loaded; the zoom itself goes through the
    // camera.
    if (!gm || !gm->LevelManager()) return;
    Camera* camera = Camera::main();
    CameraController* controller = camera ? camera->GetComponent<CameraController>() : nullptr;
    if (!controller) return;
    if (controller->IsZoomedIn())
        controller->ZoomOut();
    else
        controller->ZoomIn();
}
