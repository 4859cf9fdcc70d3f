/*
 * Describes the level select of the main menu, with the top-row buttons placed so that a script
 * can tap them. The provider finds the manager through the engine, works out which of the two
 * layers is active and hands that layer's button group to TopButtons. There the canvas rectangles
 * become screen positions.
 */
#include "flow/dumps/MenuStateDump.h"

#include "core/game/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/StateDump.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/menus/LevelSelectLayerLevel.h"
#include "ui/menus/LevelSelectLayerPlay.h"
#include "ui/menus/LevelSelectManager.h"
#include "ui/menus/LevelSelectScrollController.h"
#include "ui/menus/TopButtonMenu.h"

namespace {

// The shown buttons of a layer's top row by name, each at its screen centre (top-left origin).
nlohmann::ordered_json TopButtons(ILevelSelectTopButtons* top)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // The cast gives null both for a null group and for one of another class; either yields an
    // empty object.
    auto* row = dynamic_cast<TopButtonMenu*>(top);
    if (!row) return out;
    for (Button* button : row->gameObject()->GetComponentsInChildren<Button>(false)) {
        const GameObject& o = *button->gameObject();
        const Rect r = RectTransform::CanvasToScreenRect(RectTransform::CanvasOf(o), RectTransform::CanvasRectOf(o));
        // The y axis is flipped to count from the top: on a screen 1080 high, a rect with y 900
        // and height 100 has its centre at 950 and is written as 130.
        out[o.name()] = {r.x + r.width * 0.5f, static_cast<float>(Screen::height()) - (r.y + r.height * 0.5f)};
    }
    return out;
}

} // namespace

void RegisterMenuStateDump()
{
    StateDump::SetProvider("menu", [] {
        Engine* engine = Engine::Current();
        LevelSelectManager* levelSelect = engine ? engine->FindFirst<LevelSelectManager>() : nullptr;
        if (!levelSelect) return nlohmann::ordered_json();
        nlohmann::ordered_json out;
        out["state"] = LevelSelectStateName(levelSelect->CurrentState());
        LevelSelectLayerLevel* levels = levelSelect->LevelLayer();
        LevelSelectScrollController* scroll = levels ? levels->ScrollManager() : nullptr;
        out["focusedLevel"] = scroll ? scroll->FocusIndex() : -1;
        LevelSelectLayerPlay* play = levelSelect->PlayLayer();
        ILevelSelectTopButtons* top = nullptr;
        // The level layer is tested first, so it is the one named if both are active. With neither
        // active, top stays null.
        if (levels && levels->gameObject()->activeInHierarchy()) {
            out["layer"] = "Level";
            top = levels->TopButtonGroup();
        } else if (play && play->gameObject()->activeInHierarchy()) {
            out["layer"] = "Play";
            top = play->TopButtonGroup();
        } else {
            out["layer"] = "";
        }
        out["topButtons"] = TopButtons(top);
        GameManager* game = levelSelect->GameManager();
        out["muted"] = game && game->audioIsMuted;
        return out;
    });
}
