#pragma once

// The dialogue control track ("DialogControlTrack" in timeline files): each clip is one line of
// text with the speaker's head in the dialogue box. When a line's clip ends, the whole timeline
// holds (root speed 0) until the player taps; the tap lets it go on and removes the line's text
// or the whole box. The last line offers the box's cancel button instead of its continue button
// (the line before it when the last clip has no tag: a closing clip). The track has the game from
// its first frame until the graph stops; then an IDialog bound to its output (the dialogue
// action) is told that the dialogue is done.
//
// Clip params (all optional): "textTag" (the line's tag in the action texts; "" hides the box
// while the clip plays), "headSelector" (the name of an exposed reference to the speaker's head
// picker), "headSprite" (a fixed head picture, used without a selector), "onTapDo" ("Nothing",
// "RemoveText" (default), "RemoveAll") and "waitForTap" (true).

#include "core/timeline/TimelineControlTrack.h"
#include "platform/base/Handle.h"
#include "platform/content/AssetRef.h"
#include "platform/timeline/TimelineTrackRegistry.h"

#include <string>

class DialogTimelineManager;
class IDialog;
class IDialogHead;
class LevelManager;

class DialogControlBehaviour : public TimelineBehaviourOf<DialogControlBehaviour>, public ITimelineControlTrack {
public:
    enum class TapAction { Nothing = 0, RemoveText = 1, RemoveAll = 2 };

    // Authored.
    std::string textTag;
    // The exposed reference's name; resolved through the playing player into _dialogHeadSelector.
    std::string headSelector;
    SpriteAsset headSprite;
    TapAction onTapDo = TapAction::RemoveText;
    bool waitForTap = true;

    // Per play.
    Handle<IDialogHead> _dialogHeadSelector;
    bool showCancelButton = false;
    bool initPauseDone = false;
    std::string dialogText;
    bool textHasChanged = false;
    Handle<DialogTimelineManager> dialogManager;
    Handle<TimelinePlayer> playableFromPause;

    // Stores the selector; with a fixed head sprite too, warns that the sprite is not used.
    void DialogHeadSelector(IDialogHead* selector, const std::string& selectorName);
    // The tap after a held line: the timeline goes on and the line's onTapDo is applied.
    void StartDialogAgain();
    // Hands the line to the box (text, head, button).
    void ShowLine();

    bool TakesGameControl(const Object* /*boundTarget*/) const override { return true; }
    void ReadParams(TimelineParams& params) override;
    void OnGraphStart() override;
    void OnBehaviourPause() override;
    void ProcessFrame(const FrameInfo& info, Object* boundTarget) override;
};

class DialogControlMixerBehaviour : public TimelineMixer {
public:
    Handle<DialogTimelineManager> dialogManager;
    Handle<LevelManager> gameController;
    bool hasPlayedFirstFrame = false;
    Handle<TimelinePlayer> player;
    // The bound object when it is a dialogue (none otherwise).
    Handle<IDialog> dialogData;

    void OnGraphStart(Object* boundTarget) override;
    void OnGraphStop(Object* boundTarget) override;
    void ProcessFrame(const TrackPlayable& playable, Object* boundTarget) override;

private:
    bool lastLineMarked_ = false;
};
