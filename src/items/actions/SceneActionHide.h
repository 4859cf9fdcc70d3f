#pragma once

// The hide action: the heroine hides in a hiding place (behind a curtain, in a cupboard) and comes
// out again. A first press walks her to the tile beside the place, on the side she comes from, and
// her hide state plays the hide-in; she is then hidden and the icon turns into the come-out icon; a
// second press (or a tap anywhere) plays the come-out. Her hide state plays the animations and the
// tint and calls MakeActionChanges at their change moments; the action keeps the phase, the start
// position, the icons and the sounds. It never finishes by itself. Lives with its object.
//
// The animations' objects are the action's children "StartHide" and "EndHide": each may carry a
// sound source and a SceneActionHideData that gives the icon while that animation comes next.

#include "items/actions/SceneAction.h"
#include "platform/math/Color.h"

#include <string>

class AnimationCustom;
class AudioSource;

// The icon of the item while the animation on this object is the next one.
class SceneActionHideData : public Behaviour {
public:
    SceneItemIcon::ActionIconType iconType = SceneItemIcon::ActionIconType::SingleArrowDown;
    SceneItemIcon::ActionIconArrow iconArrow = SceneItemIcon::ActionIconArrow::None;

    static void Describe(FieldTable<SceneActionHideData>& t);
};

class SceneActionHide : public SceneAction {
public:
    enum class State { NotStarted = 0, WalkToStart = 1, ArrivedAtStart = 2, GoingToHide = 3, Hidden = 4 };

    // Nothing reads it.
    std::string textTag = "HideDefaultText";
    // (1, 0): she starts from the tile left or right of the place; anything else: at the action.
    Vector2 startDistanceInTiles{1.0f, 0.0f};
    bool useHideColor = false;
    Color hiddenColor = Color::white();
    // The animations into and out of hiding; may be none.
    Handle<AnimationCustom> startHide;
    Handle<AnimationCustom> endHide;
    State state = State::NotStarted;
    // The tile index of the action's position, and the positions of the tiles beside it (at start).
    int tileID = -1;
    Vector2 startPosLeft;
    Vector2 startPosRight;
    // Where she walks to (at each begin); x is where she hides.
    Vector2 startHidePosition;
    // True from the start of hiding until she has come out again.
    bool isHidden = false;

    // State NotStarted, actionText "Hide", the tiles beside the place, the base start.
    void Start() override;
    bool CanLeaveAction() override { return state != State::GoingToHide; }
    // Hidden: she is asked to come out. NotStarted: the start tile is chosen, the stop request sent.
    void ActionBegin() override;
    // The base focus, then the icon of the animation that comes next.
    void AddFocus() override;
    Vector2 StopPoint() override { return startHidePosition; }
    void FinishAction() override;
    void FinishItemFocus() override;
    ActionSubType GetActionType() override { return ActionSubType::Hide; }
    void UpdateIcon() override;
    // From the next animation's hide data; else the up arrow before hiding, the down arrow while
    // hidden.
    void SetIconType() override;
    // The sound source on the animation object of the phase (hide-in, come-out), after that
    // animation's sound delay in whole seconds (at once for 0); nothing else.
    void PlaySound(float withDelay) override;
    // Each change moment of her hide state: GoingToHide -> Hidden, Hidden -> NotStarted; control
    // is given back.
    void MakeActionChanges() override;
    void MC_AnimationDone(MC_StateType) override {}
    void ArrivedAtPoint() override;
    void CreateFromEditor() override { SetIconType(); }

    // The start tile for a heroine at x: the left tile facing right, or the right tile facing
    // left; a tie goes right.
    void ChooseStartPosition(float heroineX);
    // The object of the animation that comes next (hide-in unless hidden); none when missing.
    GameObject* NextAnimationObject();

    static void Describe(FieldTable<SceneActionHide>& t);

private:
    void OnHeroineStateChanged(MC_StateType from, MC_StateType to);
    Routine DelayedSound(Handle<::AudioSource> source, float seconds);
    void ChangeState(State newState);

    Subscription heroineChanges_;
};

std::string SceneActionHideStateName(SceneActionHide::State state);
