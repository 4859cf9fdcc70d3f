#pragma once

// The root of the progress file: one record per level of the game manager's level list, the
// current level and the tutorial flag. The game manager owns it: it builds it at its first progress
// save and refreshes it in place before each later one (GameManager::CreateSaveData /
// UpdateSaveData); a record read at start-up is applied once (GameManager::InsertSaveData) and
// dropped. A plain record that never keeps a reference to the game.

#include "platform/base/GameError.h"
#include "save/SaveDataLevelData.h"

#include <string>
#include <string_view>
#include <vector>

struct JsonReadOptions;

class SaveDataGameManager {
public:
    std::vector<SaveDataLevelData> levelSaveData;
    // The current level's levelNum when written; read back as a position in the level list.
    int currentLevelNum = 0;
    bool tutorialHasPlayed = false;

    // Memory only: the fields of this record the file did not give (missing, or of the wrong
    // kind), filled by FromText; they keep their starting values.
    std::vector<std::string> unreadFields;

    template <class V>
    void Visit(V& v)
    {
        v("levelSaveData", levelSaveData);
        v("currentLevelNum", currentLevelNum);
        v("tutorialHasPlayed", tutorialHasPlayed);
    }

    // Reads the text of a progress file into out as FromJson does (same errors, out untouched on
    // error), and lists in unreadFields, here and in each level record, the fields the text did not
    // give; a level record that is not an object gives none.
    static GameError FromText(std::string_view text, SaveDataGameManager& out, const JsonReadOptions& options);
    // Whether any field here or in a level record could not be read.
    bool HasUnreadFields() const;
};
