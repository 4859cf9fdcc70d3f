#pragma once

// Brings a tutorial scene into the level when the player has run, or zoomed out, too little in it.
// Sits on the level object of a level scene (several may); the level manager's scene end asks
// them, in the order of their number, once per game. The tutorial is inserted as a temporary
// cutscene number + 1 scenes after the current one. Lives with its scene.

#include "core/level/LevelSeams.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>

class TutorialGoToController : public Behaviour, public ILevelTutorialGoTo {
public:
    enum class Tutorialtype { Run = 0, Zoom = 1 };

    std::string sceneName;
    int number = 1;
    Tutorialtype type = Tutorialtype::Run;
    int minRuns = 3;
    int minZooms = 2;

    // 1 when other is none; else number against other's number (-1, 0, 1).
    int CompareTo(const TutorialGoToController* other) const;
    // Run: the current level's run count is below minRuns; Zoom: its zoom-out count below
    // minZooms; false without a current level.
    bool ShouldGoToTutorial();
    // When due: logs "AddTutorial <scene> <number>" and inserts the scene at number + the current
    // scene index + 1.
    void AddTutorial() override;
    int TutorialNumber() const override { return number; }

    static void Describe(FieldTable<TutorialGoToController>& t);
};
