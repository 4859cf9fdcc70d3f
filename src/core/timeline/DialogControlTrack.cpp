/*
 * Shows a timeline's dialogue lines and holds the timeline between them. When the graph starts, a
 * line looks up its manager, head and text; its first processed frame sends them to the box, and
 * the end of its clip stops the root speed and leaves a continue action with the
 * DialogTimelineManager. That action later restores the speed and clears what the line asks for.
 * The mixer marks the closing line once, takes control when no earlier line is waiting, and gives
 * it back when the graph stops.
 */
#include "core/timeline/DialogControlTrack.h"

#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "core/shared/IDialog.h"
#include "core/shared/IDialogHead.h"
#include "core/text/TextManager.h"
#include "core/timeline/DialogTimelineManager.h"
#include "core/timeline/TimelineManager.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"

using TapAction = DialogControlBehaviour::TapAction;

HUSH_REGISTER_ENUM(DialogControlBehaviour::TapAction,
                   {{"Nothing", TapAction::Nothing}, {"RemoveText", TapAction::RemoveText}, {"RemoveAll", TapAction::RemoveAll}});
HUSH_REGISTER_TIMELINE_TRACK("DialogControlTrack", DialogControlBehaviour, DialogControlMixerBehaviour);

namespace {

GameObject* LevelObject()
{
    LevelContext* level = LevelContext::Current();
    return level ? level->LevelObject() : nullptr;
}

std::string NameOf(Object* target)
{
    if (auto* o = dynamic_cast<GameObject*>(target)) return o->name();
    if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject()->name();
    return {};
}

// Accepts either the picker itself or a game object that carries one; a null target falls through
// both casts and gives null.
IDialogHead* HeadOf(Object* target)
{
    if (auto* head = dynamic_cast<IDialogHead*>(target)) return head;
    if (auto* o = dynamic_cast<GameObject*>(target)) return o->GetComponent<IDialogHead>();
    return nullptr;
}

} // namespace

void DialogControlBehaviour::DialogHeadSelector(IDialogHead* selector, const std::string& selectorName)
{
    _dialogHeadSelector = selector;
    if (selector && headSprite)
        Debug::LogWarning("HeadSprite is not used " + headSprite.name() + ". it should be removed. HeadSelector: " + selectorName +
                          " TextTag: " + textTag + ".");
}

void DialogControlBehaviour::ReadParams(TimelineParams& p)
{
    p.Read("textTag", textTag);
    p.Read("headSelector", headSelector);
    std::string sprite;
    p.Read("headSprite", sprite);
    if (!sprite.empty())
        if (GameError error = headSprite.Set(sprite)) p.Problem("headSprite", error.message());
    p.ReadEnum("onTapDo", onTapDo);
    p.Read("waitForTap", waitForTap);
}

void DialogControlBehaviour::OnGraphStart()
{
    GameObject* levelObject = LevelObject();
    dialogManager = levelObject ? levelObject->GetComponent<DialogTimelineManager>() : nullptr;
    if (!headSelector.empty() && player()) {
        Object* target = player()->ResolveExposed(headSelector);
        DialogHeadSelector(HeadOf(target), NameOf(target));
    }
    dialogText.clear();
    if (textTag.empty()) return;
    // A found entry whose dialog text is null gives "", which hides the box just as an empty tag
    // does; without a text manager the line reads "Empty".
    TextManager* texts = levelObject ? levelObject->GetComponent<TextManager>() : nullptr;
    // A missing tag shows "Empty" (the text manager logs it).
    dialogText = texts ? texts->ItemActionTextFromTag(textTag).dialogText.value_or("") : std::string("Empty");
}

void DialogControlBehaviour::ShowLine()
{
    DialogTimelineManager* manager = dialogManager.Get();
    if (!manager) return;
    // The selector is asked at each showing and wins over the fixed sprite.
    const SpriteAsset head = _dialogHeadSelector ? _dialogHeadSelector->GetHeadSprite() : headSprite;
    manager->SetTextAndImage(dialogText, head, showCancelButton ? DialogButtonType::Cancel : DialogButtonType::Continue);
}

void DialogControlBehaviour::ProcessFrame(const FrameInfo& /*info*/, Object* /*boundTarget*/)
{
    DialogTimelineManager* manager = dialogManager.Get();
    // Shows the line once per run of its clip, and not while an earlier line still waits for its
    // tap, whose text would be overwritten; the next processed frame tries again.
    if (textHasChanged || (manager && manager->IsWaitingForUser())) return;
    // An empty line leaves textHasChanged false, so OnBehaviourPause does not hold the timeline
    // for it.
    if (dialogText.empty()) {
        if (manager) manager->HideDialog();
        return;
    }
    ShowLine();
    textHasChanged = true;
}

void DialogControlBehaviour::OnBehaviourPause()
{
    if (!initPauseDone) {
        // The first notice only arms the line.
        initPauseDone = true;
        return;
    }
    if (!textHasChanged) return;
    if (waitForTap) {
        if (TimelinePlayer* playing = player()) {
            // The speed must drop before WaitForUserInput: that call may run the action at once,
            // which sets the speed back to 1, and in the other order the timeline would stay at 0.
            // playableFromPause must also be set before the copy is taken, since the copy restores
            // the speed through it.
            playing->SetRootSpeed(0.0f);
            playableFromPause = playing;
        }
        // The action runs on a copy: the line's handles outlive a graph torn down before the tap.
        if (DialogTimelineManager* manager = dialogManager.Get())
            manager->WaitForUserInput([line = *this]() mutable { line.StartDialogAgain(); });
    }
    // Lets the line be shown again if its clip is processed again.
    textHasChanged = false;
}

void DialogControlBehaviour::StartDialogAgain()
{
    // Comes before the manager check so that the timeline goes on even when the manager is gone.
    if (TimelinePlayer* playing = playableFromPause.Get()) playing->SetRootSpeed(1.0f);
    DialogTimelineManager* manager = dialogManager.Get();
    if (!manager) return;
    switch (onTapDo) {
    case TapAction::RemoveText:
        manager->HideTextAndImage();
        break;
    case TapAction::RemoveAll:
        manager->HideDialog();
        break;
    case TapAction::Nothing:
        break;
    }
}

void DialogControlMixerBehaviour::OnGraphStart(Object* /*boundTarget*/)
{
    GameObject* levelObject = LevelObject();
    if (!levelObject) return;
    if (!dialogManager) dialogManager = levelObject->GetComponent<DialogTimelineManager>();
    if (!gameController) gameController = levelObject->GetComponent<LevelManager>();
}

void DialogControlMixerBehaviour::ProcessFrame(const TrackPlayable& playable, Object* boundTarget)
{
    if (!player) player = playable.player;
    if (!lastLineMarked_) {
        // The last line offers the cancel button; a closing clip without a tag passes it back.
        lastLineMarked_ = true;
        // With three clips and no tag on the third, last goes from 2 to 1 and the second line gets
        // the cancel button. A single clip is kept even without a tag.
        int last = playable.inputCount() - 1;
        auto* line = dynamic_cast<DialogControlBehaviour*>(playable.GetInputBehaviour(last));
        if (line && line->textTag.empty() && playable.inputCount() > 1)
            line = dynamic_cast<DialogControlBehaviour*>(playable.GetInputBehaviour(--last));
        if (line) {
            line->showCancelButton = true;
            // Shown already in this first evaluation: again, with its button.
            if (line->textHasChanged) line->ShowLine();
        }
    }
    dialogData = dynamic_cast<IDialog*>(boundTarget);
    if (hasPlayedFirstFrame) return;
    TimelinePlayer* known = player.Get();
    DialogTimelineManager* manager = dialogManager.Get();
    // An earlier dialogue still waiting for its tap defers this one.
    if ((known && !known->isPlaying()) || (manager && manager->IsWaitingForUser())) return;
    // Set only once the dialogue really starts: until then each frame tries again, and a graph
    // that stops earlier has no control to give back.
    hasPlayedFirstFrame = true;
    if (manager) manager->DialogStarted();
    LevelManager* level = gameController.Get();
    TimelineManager* timelines = level ? level->GetComponent<TimelineManager>() : nullptr;
    if (timelines && known) timelines->StartControl(known);
}

void DialogControlMixerBehaviour::OnGraphStop(Object* /*boundTarget*/)
{
    // A line that held the timeline as it stopped must not leave the next play standing still.
    if (TimelinePlayer* known = player.Get(); known && known->rootSpeed() == 0.0f) known->SetRootSpeed(1.0f);
    if (!hasPlayedFirstFrame) return;
    LevelManager* level = gameController.Get();
    if (!level) return;
    // Control goes back before DialogDone, so the dialogue is told after this timeline's control
    // has been ended.
    if (TimelineManager* timelines = level->GetComponent<TimelineManager>()) timelines->EndControl(player.Get());
    if (IDialog* dialog = dialogData.Get()) dialog->DialogDone();
}
