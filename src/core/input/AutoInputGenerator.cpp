/*
 * Plays the pointer and left button through an endless chain of routines. StartAutomaticPlay
 * starts the chain; each link waits a random time, steps the pointer, raises hasClicked, presses
 * the icons under the pointer, lowers the flag a frame later and launches the next link.
 * InputHandler polls mousePosition and hasClicked, while the icon press goes straight to the
 * level's tap layers, so both work from the same point.
 */
#include "core/input/AutoInputGenerator.h"

#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "core/input/UserInputSeams.h"
#include "core/level/LevelManager.h"
#include "platform/base/GameError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/log/Console.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"

#include <sstream>
#include <string>

HUSH_REGISTER_COMPONENT(AutoInputGenerator);

namespace {

// A signed offset of up to limit pixels; a drawn 1 of {1, 2} means minus.
float RandomOffset(float limit)
{
    const float size = Random::Range(0.0f, limit);
    return Random::Range(1, 3) == 1 ? -size : size;
}

} // namespace

void AutoInputGenerator::Describe(FieldTable<AutoInputGenerator>& t)
{
    t.Field("clickFrequence", &AutoInputGenerator::clickFrequence, ContentRanges::kSeconds);
    t.Validate([](const AutoInputGenerator& g, ContentIssues& issues) {
        // Equal bounds pass and give a fixed wait, as the default of 1 and 1 second does.
        if (g.clickFrequence.y < g.clickFrequence.x) issues.Error("clickFrequence", "needs shortest <= longest wait");
    });
}

void AutoInputGenerator::Awake()
{
    mousePosition = Vector2(static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2));
}

bool AutoInputGenerator::EscapeKeyPressed() const { return Input::GetKeyDown(KeyCode::Escape); }

void AutoInputGenerator::StartAutomaticPlay()
{
    automaticPlay_ = true;
    // A repeated call must not start a second chain, since both would write mousePosition and
    // hasClicked.
    if (!clickRoutine.IsRunning()) StartNextCycle();
}

Routine AutoInputGenerator::WaitForNextClick()
{
    const float timeToClick = Random::Range(clickFrequence.x, clickFrequence.y);
    co_await Wait::Seconds{timeToClick};
    if (automaticPlay_) mousePosition = GetRandomMousePosition();
    hasClicked = true;
    PressIcons();
    std::ostringstream text;
    text << "hasClicked timeToClick " << timeToClick;
    Debug::Log(text.str());
    // The flag stays up over this wait so that code polling once a frame can see the click.
    co_await Wait::NextFrame{};
    hasClicked = false;
    StartNextCycle();
}

void AutoInputGenerator::StartNextCycle() { clickRoutine = StartRoutine(WaitForNextClick()); }

void AutoInputGenerator::PressIcons()
{
    GameManager* gm = gameObject()->GetComponentInParent<GameManager>(true);
    LevelData* level = gm ? gm->CurrentLevel() : nullptr;
    try {
        // A scene index outside the list gives false here, so it does not count as a cutscene and
        // the press goes on.
        if (!level || level->CurrentSceneCutscene()) return;
        LevelManager* levelManager = gm->LevelManager();
        if (!levelManager) return;
        ILevelTapRoute* route = levelManager->GetComponent<ILevelTapRoute>();
        ITapLayers* layers = route ? route->Layers() : nullptr;
        const Camera* camera = Camera::main();
        if (!layers || !camera) return;
        layers->PressIconsAt(camera->ScreenToWorldPoint(Vector3(mousePosition.x, mousePosition.y, 1.0f)));
    } catch (const std::exception& e) {
        const std::string where = level ? level->name() + " scene " + level->GetCurrentSceneName() : std::string("null");
        throw GameError("Current Level " + where + " " + gameObject()->name(), e);
    }
}

Vector2 AutoInputGenerator::GetRandomMousePosition()
{
    const float now = Time::time();
    const float t = now - lastMousePosition;
    lastMousePosition = now;
    // Two seconds after the last step the limit is 200 px, so x 960 lands between 760 and 1160
    // before clamping. lastMousePosition begins at 0, so the first step is measured from game time
    // 0.
    const float limit = Mathf::Max(0.0f, 100.0f * t);
    const float dx = RandomOffset(limit);
    const float dy = RandomOffset(limit);
    return Vector2(Mathf::Clamp(mousePosition.x + dx, 0.0f, static_cast<float>(Screen::width())),
                   Mathf::Clamp(mousePosition.y + dy, 0.0f, static_cast<float>(Screen::height())));
}
