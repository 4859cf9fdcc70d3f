/*
 * Reports where the game stands in its level list, reading the game manager when the dump runs.
 */
#include "flow/dumps/LevelStateDump.h"

#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "platform/engine/StateDump.h"

void RegisterLevelStateDump()
{
    StateDump::SetProvider("level", [] {
        nlohmann::ordered_json out;
        // Defaults go in first, so the early return without a manager still gives all three keys,
        // in this order.
        out["index"] = -1;
        out["scene"] = "";
        out["playStates"] = nlohmann::ordered_json::array();
        GameManager* gm = GameManager::Instance();
        if (!gm) return out;
        const auto levels = gm->Levels();
        LevelData* current = gm->CurrentLevel();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // A current level that is not in the list leaves the index at -1.
            if (levels[i] == current) out["index"] = static_cast<int>(i);
            out["playStates"].push_back(PlayStateName(levels[i]->playState));
        }
        if (current) out["scene"] = current->GetNameForCurrentScene();
        return out;
    });
}
