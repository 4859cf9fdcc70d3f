/*
 * Runs the heroine's states as a table of components indexed by state type, with one index marking
 * the current state. Awake fills the table, the first Update enters the start state, and later
 * frames, taps and animation events go to whichever component the index selects. Changes pass
 * through ChangeStateTo, where the new state may refuse before the old one is told to leave. The
 * value _stateCount means no state, and calls forwarded in that condition do nothing.
 */
#include "characters/MC_StateController.h"

#include "characters/MC_Script.h"
#include "characters/MC_State.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <string>
#include <typeinfo>

HUSH_REGISTER_COMPONENT(MC_StateController);

namespace {

// The registered type names of the components that serve each slot; ItemOperate shares the
// reach state, and the operate component (MC_StateOperateItem) is in no slot.
constexpr const char* kSlotComponents[MC_StateController::kStateCount] = {
    "MC_StateStandIdle",  "MC_StateStandMove",  "MC_StateFalling",  "MC_StateStairs",
    "MC_StateReachItem",  "MC_StateLookAtItem", "MC_StateHide",     "MC_StateReachItem",
    "MC_StateManual",     "MC_StateDiscovered", "MC_StateStopAtPoint", "MC_StateTimeline",
    "MC_StateInnerRoomMovement", "MC_StateCustomAnimation", "MC_StateClimbing",
};

bool IsState(MC_StateType type)
{
    const int i = static_cast<int>(type);
    // Rejects _stateCount as well, which is how having no state turns into a null component
    // instead of a read past the table.
    return i >= 0 && i < MC_StateController::kStateCount;
}

} // namespace

void MC_StateController::Awake()
{
    _currentStateType = MC_StateType::_stateCount;
    mcScript = GetComponent<MC_Script>();
    FillStateTable();
}

void MC_StateController::FillStateTable()
{
    for (auto& slot : stateArray) slot.Reset();
    for (const auto& component : gameObject()->components()) {
        auto* state = dynamic_cast<MC_State*>(component.get());
        if (!state) continue;
        const std::string typeName = state->TypeName();
        // The loop goes on after a match because one component may serve several slots:
        // MC_StateReachItem fills both 4 and 7. A filled slot is kept, so the first of two
        // components with the same type name wins.
        for (int i = 0; i < kStateCount; ++i)
            if (!stateArray[i] && typeName == kSlotComponents[i]) stateArray[i] = state;
    }
}

void MC_StateController::SetStateSlot(MC_StateType type, MC_State* state)
{
    // Replacing the current state's component calls neither LeaveState nor StateBegin; the new
    // component simply receives the next calls.
    if (IsState(type)) stateArray[static_cast<int>(type)] = state;
}

void MC_StateController::Start() { _currentStateType = MC_StateType::_stateCount; }

void MC_StateController::Update()
{
    if (firstUpdate) {
        // Cleared before the change, so a refused start state is not tried again on the next
        // frame. It takes a Reset to ask once more.
        firstUpdate = false;
        ChangeStateTo(startState, nullptr);
    }
    // Looked up after the change, so the start state gets its first update in the frame that
    // enters it.
    if (MC_State* state = GetCurrentState()) state->UpdateFromController();
}

MC_State* MC_StateController::StateComponent(MC_StateType type) const
{
    return IsState(type) ? stateArray[static_cast<int>(type)].Get() : nullptr;
}

MC_State* MC_StateController::GetCurrentState() const { return StateComponent(_currentStateType); }

void MC_StateController::ChangeStateTo(MC_StateType newState, MC_StateParametersPtr parameters)
{
    // A repeated request is dropped together with its parameters, so new data for a running state
    // has to reach it another way.
    if (newState == _currentStateType) return;
    const std::string handlers =
        MC_OnStateChanged.subscriberCount() > 0 ? "handlers " + std::to_string(MC_OnStateChanged.subscriberCount()) : "";
    // Logged before the checks, so refused requests appear in the log too.
    Console::Log("MC_state", "StateController ChangeStateTo " + MC_StateTypeName(newState) + " currentState " +
                                 MC_StateTypeName(_currentStateType) + " MC_OnStateChanged " + handlers);
    MC_State* next = StateComponent(newState);
    // Asked while the old state is still current and untouched, so a refusal needs no undoing.
    if (!next || !next->CanChangeToState(_currentStateType, parameters)) return;
    if (MC_State* old = GetCurrentState()) old->LeaveState(newState);
    const MC_StateType from = _currentStateType;
    // Set before StateBegin because the new state may request another change from there. If A
    // changes to B and B's StateBegin asks for C, B is left properly, (B, C) is raised first and
    // (A, B) after it. A handler that needs the actual state should therefore read it from the
    // controller, not from the last event.
    _currentStateType = newState;
    next->StateBegin(parameters);
    if (MC_OnStateChanged.subscriberCount() > 0) MC_OnStateChanged.Raise(from, newState);
}

void MC_StateController::TapPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter)
{
    if (MC_State* state = GetCurrentState()) state->TabPointFromUser(tabPoint, doubleTap, tileCenter);
}

void MC_StateController::MakeActionChanges()
{
    if (MC_State* state = GetCurrentState()) state->AnimMakeActionChanges();
}

void MC_StateController::AnimationDone()
{
    if (MC_State* state = GetCurrentState()) state->AnimDone();
}

void MC_StateController::moveTileY(int tileYDir)
{
    if (MC_State* state = GetCurrentState()) state->MoveTileY(tileYDir);
}

void MC_StateController::moveTileXDir(int tileXDir)
{
    if (MC_State* state = GetCurrentState()) state->MoveTileXDir(tileXDir);
}

void MC_StateController::isSwitchingModels()
{
    if (MC_State* state = GetCurrentState()) state->IsSwitchingModels();
}

void MC_StateController::PrintNumEvents()
{
    if (MC_OnStateChanged.subscriberCount() > 0)
        Console::Log("MC_state", " " + std::to_string(MC_OnStateChanged.subscriberCount()));
}

void MC_StateController::Describe(FieldTable<MC_StateController>& t)
{
    t.Field("startState", &MC_StateController::startState);
    t.Method("MakeActionChanges", &MC_StateController::MakeActionChanges);
    t.Method("AnimationDone", &MC_StateController::AnimationDone);
}
