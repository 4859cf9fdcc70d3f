// Registration and the small bodies of the action kinds whose fields the heroine's states read.

#include "core/game/GameManager.h"
#include "core/level/LevelContext.h"
#include "core/text/TextManager.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryObject.h"
#include "items/actions/SceneActionHide.h"
#include "items/actions/SceneActionMulti.h"
#include "items/scene/SceneItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/camera/VirtualCamera.h"
#include "ui/level/DialogBox.h"
#include "ui/level/LevelUIManager.h"

#include <random>

// Gives the two enums of the scene actions their text names when the program loads, so that a
// value can be turned into its name. The StartEvent names are what fields such as textStart,
// audioStart and removeCameraEvent hold: with textStart at OnActionDone the dialog waits until
// MC_AnimationDone asks for it. The State names are read through SceneActionMultiStateName, which
// the general action uses for its log lines.
HUSH_REGISTER_ENUM(SceneAction::StartEvent, {{"OnActionStart", SceneAction::StartEvent::OnActionStart},
                                             {"OnActionChange", SceneAction::StartEvent::OnActionChange},
                                             {"OnActionDone", SceneAction::StartEvent::OnActionDone}});
// The pairs follow the order of a run, from the first begin to the wait for sound before switching
// off. A state added to the enum needs its pair here too, or the table has no name for it.
HUSH_REGISTER_ENUM(SceneActionMulti::State, {{"NotStarted", SceneActionMulti::State::NotStarted},
                                            {"WalkToStart", SceneActionMulti::State::WalkToStart},
                                            {"WaitingForItemCamera", SceneActionMulti::State::WaitingForItemCamera},
                                            {"BeforeActionChanges", SceneActionMulti::State::BeforeActionChanges},
                                            {"AfterActionChanges", SceneActionMulti::State::AfterActionChanges},
                                            {"ReadyToLeave", SceneActionMulti::State::ReadyToLeave},
                                            {"WaitingToFinsh", SceneActionMulti::State::WaitingToFinsh}});
// Depends on the State table above.
std::string SceneActionMultiStateName(SceneActionMulti::State state) { return EnumToString(state); }

