#pragma once

// The root of the progress file: one record per level of the game manager's level list, the
// current level and the tutorial flag. The game manager owns it: it builds it at its first progress
// save and refreshes it in place before each later one; a record read at start-up is applied once
// and dropped.

#include "save/ISaveData.h"
#include "save/SaveDataLevelData.h"

#include <vector>

class GameManager;

class SaveDataGameManager : public ISaveData {
public:
    std::vector<SaveDataLevelData> levelSaveData;
    // The current level's levelNum when written; read back as a position in the level list.
    int currentLevelNum = 0;
    bool tutorialHasPlayed = false;

    // An empty record (the starting point of a read).
    SaveDataGameManager() = default;
    // One level record per level in list order, the current level (0 without one), the tutorial flag.
    explicit SaveDataGameManager(GameManager& gameManager);

    // For a GameManager; any other object is logged and ignored.
    void UpdateData(Object* obj) override;
    void InsertData(Object* obj) override;

    // Without a current level nothing changes. Otherwise the current level, the level records by
    // position (none when the record holds fewer records than the game has levels: an error is
    // logged) and the tutorial flag.
    void UpdateData(GameManager& gameManager);
    // The current level becomes the level at position currentLevelNum; record i goes to level i;
    // then the tutorial flag. A differing level count is warned about. A position without a level
    // is logged and stops the restore there (the tutorial flag is then not applied).
    void InsertData(GameManager& gameManager);

    template <class V>
    void Visit(V& v)
    {
        v("levelSaveData", levelSaveData);
        v("currentLevelNum", currentLevelNum);
        v("tutorialHasPlayed", tutorialHasPlayed);
    }
};
