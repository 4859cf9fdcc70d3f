#include "flow/dumps/MenuStateDump.h"

#include "platform/engine/Engine.h"
#include "platform/engine/StateDump.h"
#include "platform/scene/GameObject.h"
#include "ui/menus/LevelSelectLayerLevel.h"
#include "ui/menus/LevelSelectLayerPlay.h"
#include "ui/menus/LevelSelectManager.h"
#include "ui/menus/LevelSelectScrollController.h"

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
        if (levels && levels->gameObject()->activeInHierarchy())
            out["layer"] = "Level";
        else if (play && play->gameObject()->activeInHierarchy())
            out["layer"] = "Play";
        else
            out["layer"] = "";
        return out;
    });
}
