#pragma once

// The facade of a level scene's interface, on the scene object tagged "GameUI". The level manager,
// the timeline control and the input reach the interface's parts through it: the game cover, and
// whether a tap belongs to the interface. Its dialogue box is still a stand-in that never shows a
// line, so it always reads as hidden. Lives as long as its scene.

#include "core/level/LevelSeams.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/level/GameCover.h"

class LevelManager;

class LevelUIManager : public Behaviour, public ILevelInterface {
public:
    // True while the feedback form is open.
    bool feedbackFormVisible = false;
    bool FeedbackFormVisible() const override { return feedbackFormVisible; }

    // The first GameCover among the active descendants (cached); null when none.
    ::GameCover* GameCover() override;
    // The level manager on the object tagged "MainGameObject" (cached); null when none.
    ::LevelManager* LevelManager();

    // Whether the interface consumes a tap, so the world must not see it: always while the
    // feedback form is open; false only when the dialogue box is hidden; otherwise the shown line
    // starts to hide and the tap is consumed.
    bool HandleUserTapped(UserInput* input = nullptr) override;
    // The dialogue box shows no line.
    bool DialogIsHidden() const { return true; }

    ILevelDialogBox* DialogBox() override { return nullptr; }
    ILevelItemScreen* ItemScreen() override { return nullptr; }
    bool UIBlockForWalking(GameObject*) override { return false; }
    void DeviceDatasHasChanged(const DeviceManager::DeviceData&, bool) override {}
    void DialogChangeTextAndHead(const std::string&, const SpriteAsset&, DialogButtonType) override {}
    void DialogHideTextAndHead() override {}
    void HideDialog() override {}
    bool ReadyToHideUIForVideo() override { return false; }
    void HideUIForVideo() override {}
    bool ReadyToShowUIAfterVideo() override { return false; }
    void ShowUIAfterVideo() override {}

    // The feedback form's open and close notices.
    void FeedbackFormOpened();
    void FeedbackFormClosed();

    static void Describe(FieldTable<LevelUIManager>& t);

private:
    Handle<::GameCover> gameCover_;
    Handle<::LevelManager> levelManager_;
};
