#pragma once

// The heroine's state machine, on her object. It holds one state component per MC_StateType (the
// table is filled at creation from the components on her object; a missing one leaves its slot
// empty, and ItemOperate shares the reach component of ItemReach), enters the start state on its
// first frame, runs the current state each frame, hands it taps and the skeleton's animation
// events, and switches states on request. Every accepted change raises MC_OnStateChanged (from, to)
// after the new state has begun, so a change made inside StateBegin raises its event first.
// Lives as long as the heroine's object.

#include "characters/MC_StateParameters.h"
#include "core/shared/MC_StateType.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <array>

class MC_Script;
class MC_State;

class MC_StateController : public Behaviour {
public:
    using MC_OnStateChangedEvent = Event<MC_StateType, MC_StateType>;
    static constexpr int kStateCount = static_cast<int>(MC_StateType::_stateCount);

    MC_OnStateChangedEvent MC_OnStateChanged;
    MC_StateType _currentStateType = MC_StateType::_stateCount;
    MC_StateType startState = MC_StateType::StandIdle;
    std::array<Handle<MC_State>, kStateCount> stateArray{};
    Handle<MC_Script> mcScript;
    bool firstUpdate = true;

    // Finds the heroine component and fills the state table.
    void Awake() override;
    // No state until the first frame.
    void Start() override;
    // First frame: enters the start state. Then runs the current state's UpdateFromController.
    void Update() override;

    // The state change: nothing when newState is current; otherwise logs to "MC_state", asks the
    // new state (a missing slot or a refusal drops the request silently), leaves the old state,
    // begins the new one and raises MC_OnStateChanged. parameters may be none.
    void ChangeStateTo(MC_StateType newState, MC_StateParametersPtr parameters = nullptr);
    // The current state's component; none while there is no state or its slot is empty.
    MC_State* GetCurrentState() const;
    MC_StateType CurrentStateType() const { return _currentStateType; }
    // Writing it changes nothing else.
    void SetCurrentStateType(MC_StateType type) { _currentStateType = type; }
    MC_StateType StartState() const { return startState; }
    void SetStartState(MC_StateType type) { startState = type; }
    // The component serving a state type; none for an empty slot or an out-of-range type.
    MC_State* StateComponent(MC_StateType type) const;
    // Fills the table again from the components on the object (the controller does it at creation):
    // each slot takes the component registered under its state's class name.
    void FillStateTable();
    // Puts a state component into one slot (none empties it); for states that serve a slot under
    // another class name. An out-of-range type is ignored.
    void SetStateSlot(MC_StateType type, MC_State* state);

    // Passes a tap to the current state; ignored without one.
    void TapPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter);
    // The skeleton's "ActionChange" event for the current state; ignored without one.
    void MakeActionChanges();
    // The skeleton's awaited animation ended; ignored without a current state.
    void AnimationDone();
    // The start state is entered again on the next frame.
    void Reset() { firstUpdate = true; }
    // The current state's MoveTileY / MoveTileXDir / IsSwitchingModels.
    void moveTileY(int tileYDir);
    void moveTileXDir(int tileXDir);
    void isSwitchingModels();
    // Logs " <number of handlers>" when the event has handlers.
    void PrintNumEvents();
    void Discovered() {}

    static void Describe(FieldTable<MC_StateController>& t);
};
