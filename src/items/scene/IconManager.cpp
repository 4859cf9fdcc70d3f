/*
 * Holds the level's icon settings and works out how large an icon must be in the world to match
 * its size on the interface. The layout preset sets iconSize through UpdateDeviceUISettings, and
 * DesiredGameWorldSize converts it with the canvas and the main camera. WorldSizeThisFrame wraps
 * that conversion with a per-frame cache and turns its exceptions into an empty result, logged
 * through NoteSizeFailure.
 */
#include "items/scene/IconManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/base/GameError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "ui/level/LevelUIManager.h"

HUSH_REGISTER_COMPONENT(IconManager);

void IconManager::Describe(FieldTable<IconManager>& t)
{
    t.Field("actionIconOpenDoor", &IconManager::actionIconOpenDoor);
    t.Field("actionIconLookAt", &IconManager::actionIconLookAt);
    t.Field("actionIconPickUp", &IconManager::actionIconPickUp);
    t.Field("actionIconOperate", &IconManager::actionIconOperate);
    t.Field("actionIconTalk", &IconManager::actionIconTalk);
    t.Field("actionIconDoubleArrow", &IconManager::actionIconDoubleArrow);
    t.Field("actionIconArrow", &IconManager::actionIconArrow);
    t.Field("actionIconInventory", &IconManager::actionIconInventory);
    t.Field("actionIconHide", &IconManager::actionIconHide);
    t.Field("iconClickedSound", &IconManager::iconClickedSound);
    t.Field("iconPrefab", &IconManager::iconPrefab);
    t.Field("hideIconsForVideo", &IconManager::hideIconsForVideo);
}

IconManager* IconManager::Find()
{
    Engine* engine = Engine::Current();
    return engine ? engine->FindFirst<IconManager>() : nullptr;
}

void IconManager::PlayIconClickSound()
{
    AudioSource* sound = iconClickedSound.Get();
    if (!sound || hideIconsForVideo) return;
    if (sound->isPlaying()) sound->Stop();
    sound->Play();
}

void IconManager::UpdateDeviceUISettings(IngameUISettings* settings)
{
    if (!settings) return;
    const Vector2 size(settings->buttonSize, settings->buttonSize);
    if (size == iconSize) return;
    // Stored before the event is raised, so a listener that reads iconSize gets the new value.
    iconSize = size;
    onIconSizeChanged.Raise(size);
}

Vector2 IconManager::DesiredGameWorldSize()
{
    try {
        LevelUIManager* ui = GetComponent<LevelUIManager>();
        Canvas* canvas = ui ? ui->ReferenceCanvas() : nullptr;
        if (!canvas) throw GameError("no reference canvas on " + gameObject()->name(), ErrorCode::NotFound);
        Camera* camera = Camera::main();
        if (!camera) throw GameError("no main camera", ErrorCode::NotFound);
        const float perUnit = canvas->renderMode == RenderMode::WorldSpace ? 1.0f : canvas->scaleFactor();
        const Vector3 screen(iconSize.x * perUnit, iconSize.y * perUnit, 0.0f);
        // Subtracting the world point of the screen's origin cancels the camera's position and
        // leaves a pure size. For example, 80 canvas units at scale 1.5 are 120 pixels; an
        // orthographic camera showing 10 world units over 1200 pixels makes that 1 unit.
        const Vector3 world = camera->ScreenToWorldPoint(screen) - camera->ScreenToWorldPoint(Vector3(0.0f, 0.0f, 0.0f));
        // A success ends the failure streak, so the next failure is logged again.
        sizeFailureLogged_ = false;
        return Vector2(world.x, world.y);
    } catch (const std::exception& e) {
        const std::string scene = gameObject()->scene() ? gameObject()->scene()->name() : std::string();
        throw GameError("DesiredGameWorldSize " + scene, e);
    }
}

std::optional<Vector2> IconManager::WorldSizeThisFrame()
{
    const int frame = Time::frameCount();
    if (frame == sizeFrame_) return frameSize_;
    // The frame is noted before the attempt, so a failure is also kept for the whole frame and
    // later callers get the empty result without another try.
    sizeFrame_ = frame;
    try {
        frameSize_ = DesiredGameWorldSize();
    } catch (const std::exception& e) {
        // Drops the size of an earlier frame, which would otherwise be returned as if it were
        // current.
        frameSize_.reset();
        NoteSizeFailure(e);
    }
    return frameSize_;
}

void IconManager::NoteSizeFailure(const std::exception& failure)
{
    // Every icon asks every frame; one line per failure streak keeps the log readable.
    if (sizeFailureLogged_) return;
    sizeFailureLogged_ = true;
    Console::LogError("Items", failure.what());
}
