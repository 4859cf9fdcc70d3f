#pragma once

// The operations that the developer panel's buttons are bound to: the menu, the next scene, a
// restart of the scene, the test inventory, the heroine's teleport, the interface off for video,
// the test level save, the feedback form and the achievement services. Key U lays the level
// screen out again. Sits on the cheat panel's object in a level scene; lives with it.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class Button;
class GameObject;

class CheatFunctions : public Behaviour {
public:
    void Update() override;

    // The level screen laid out again from the current device data, forced.
    void UpdateUIFromLevel();
    // The level select's layout, with the safe area.
    void UpdateUIFromMenu();
    void GoToMainMenu();
    void InventoryToggle();
    // The heroine's teleport (her manual state).
    void TeleportToggle();
    void ResetScene();
    void NextScene();
    void ToggleUI(Button* button);
    void SaveLevelForTest();
    void StartFromSave();
    // Hides the panel, then opens the feedback form.
    void ShowFeedBackForm();
    void ToggleButton(Button* button);
    void ToggleGameObject(GameObject* object);
    void SignInToGameCenter();
    void UnlockAchievement();
    void ResetAllAchievements();

    static void Describe(FieldTable<CheatFunctions>& t);
};
