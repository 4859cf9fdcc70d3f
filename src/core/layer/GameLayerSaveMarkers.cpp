// The game layer's share of the marker pass (GameLayer::MakeGameObjectsSavable): which objects
// that the layer's items, triggers and timelines change get a save-finder marker.

#include "core/layer/GameLayer.h"

#include "core/layer/GameLayerSeams.h"
#include "core/level/SaveFinderGameObject.h"
#include "core/level/SaveFinderManuel.h"
#include "core/shared/DeactivateObject.h"
#include "platform/content/Binding.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/SignalReceiver.h"
#include "platform/timeline/TimelinePlayer.h"

namespace {

// The scene object of a bound object or component; none for nothing.
GameObject* SceneObjectOf(Object* target)
{
    // A dynamic_cast of a null pointer gives null, so an empty binding falls through both casts
    // and yields none.
    if (auto* object = dynamic_cast<GameObject*>(target)) return object;
    auto* component = dynamic_cast<Component*>(target);
    return component ? component->gameObject() : nullptr;
}

std::string NameOf(Object* target)
{
    GameObject* object = SceneObjectOf(target);
    return object ? object->name() : std::string();
}

std::string KindOf(Object* target)
{
    if (dynamic_cast<GameObject*>(target)) return "GameObject";
    auto* component = dynamic_cast<Component*>(target);
    return component ? component->TypeName() : std::string();
}

// "Type.Method" without the type.
std::string MethodOf(const Binding& binding)
{
    const std::string described = binding.Describe();
    // Cuts at the last dot, so "A.B.Play" gives "Play"; a text without a dot is returned whole.
    const std::size_t dot = described.rfind('.');
    return dot == std::string::npos ? described : described.substr(dot + 1);
}

bool CanTypeBeSaved(Object* target)
{
    // The cast picks the overload for an object or for a component. MarkSignalTargets first checks
    // that the target has a scene object, so the component cast does not hand over null from
    // there.
    if (auto* object = dynamic_cast<GameObject*>(target)) return SaveFinderGameObject::CanTypeBeSaved(object);
    return SaveFinderGameObject::CanTypeBeSaved(dynamic_cast<Component*>(target));
}

bool SaveableWorksForType(Object* target)
{
    if (auto* object = dynamic_cast<GameObject*>(target)) return SaveFinderGameObject::SaveableWorksForType(object);
    return SaveFinderGameObject::SaveableWorksForType(dynamic_cast<Component*>(target));
}

void LogAdded(const GameObject& object, const TimelinePlayer& player)
{
    Debug::Log("Added SaveDataOnGameObject " + object.name() + " timeline " + player.gameObject()->name());
}

// The objects a non-looping player with a timeline drives.
void MarkBoundObjects(TimelinePlayer& player)
{
    // Looping players are left out for their bound objects only; MarkSignalTargets has no such
    // test, so the targets of their signals are still considered.
    if (player.wrapMode == TimelineWrapMode::Loop) return;
    const TimelineAsset* sequence = player.asset();
    if (!sequence) return;
    Debug::Log(player.gameObject()->name() + " MakeGameObjectsSavable");
    for (const TimelineTrack& track : sequence->tracks) {
        Object* bound = player.GetBinding(track.name);
        // Logged before the filter below, so a track with nothing bound still shows up, as "null".
        Debug::Log("Binding Type " + track.type + " sourceObject " + (bound ? NameOf(bound) : std::string("null")));
        GameObject* object = SceneObjectOf(bound);
        // Tracks may be bound to nothing, and an object that saves its data some other way gets no
        // marker.
        if (!object || SaveFinderGameObject::SavesDataOtherWay(*object)) continue;
        SaveFinderGameObject::AddSaveFinder(*object);
        LogAdded(*object, player);
    }
}

// The targets of the signal reactions on the player's object.
void MarkSignalTargets(TimelinePlayer& player)
{
    auto* receiver = player.gameObject()->GetComponent<SignalReceiver>();
    if (!receiver) return;
    for (const SignalReaction& reaction : receiver->reactions)
        for (const Binding& binding : reaction.bindings) {
            Object* target = binding.target();
            GameObject* object = SceneObjectOf(target);
            const std::string method = MethodOf(binding);
            // The object is tested first, so CanTypeBeSaved is asked only about a target that has
            // a scene object. The warning has to cope with a missing one, hence the " Null " text.
            if (!object || !CanTypeBeSaved(target)) {
                Debug::LogWarning("Could not save signal." + (object ? object->name() : std::string(" Null ")) + " methodName " + method +
                                  " type " + KindOf(target));
                continue;
            }
            // The else branch covers two cases: a type the marker does not work for, and an object
            // that already has one. A second reaction on a marked object therefore adds nothing
            // and logs "Is saved another way".
            if (SaveableWorksForType(target) && !SaveFinderGameObject::HasAddedSaveFinder(*object)) {
                SaveFinderGameObject::AddSaveFinder(*object);
                LogAdded(*object, player);
            } else {
                Debug::Log("Is saved another way Type " + object->name() + " methodName " + method + " type " + KindOf(target));
            }
        }
}

} // namespace

void GameLayer::MakeGameObjectsSavable()
{
    GameObject& layer = *gameObject();
    Debug::Log(TypeName() + " MakeGameObjectsSavable " + layer.name());
    if (ILayerItems* items = ItemManager<ILayerItems>()) items->MakeGameObjectsSavable();
    if (ILayerTriggers* triggers = Triggers()) triggers->MakeGameObjectsSavable();
    // Inactive objects are included, so a timeline that is switched off during the pass still gets
    // its objects marked. For each player the bound objects come before the signal targets, which
    // are checked for an existing marker.
    for (TimelinePlayer* player : layer.GetComponentsInChildren<TimelinePlayer>(true)) {
        MarkBoundObjects(*player);
        MarkSignalTargets(*player);
    }
    for (DeactivateObject* deactivate : layer.GetComponentsInChildren<DeactivateObject>(true)) {
        GameObject& object = *deactivate->gameObject();
        // The marker goes on the object that carries the DeactivateObject, unless that object
        // already saves its data another way.
        if (SaveFinderGameObject::SavesDataOtherWay(object)) continue;
        SaveFinderGameObject::AddSaveFinder(object);
        Debug::Log("Added SaveDataOnGameObject " + object.name());
    }
    // Cleared before refilling, so running the pass again does not double the entries. Unlike the
    // searches above, this one leaves inactive objects out.
    saveFindersManuelAdded.clear();
    for (SaveFinderManuel* marker : layer.GetComponentsInChildren<SaveFinderManuel>(false)) saveFindersManuelAdded.emplace_back(marker);
    manuelFound_ = true;
    // The markers added above can change what there is to save, so the gathered list is dropped
    // and its flag taken back, while the manual list just rebuilt keeps its flag set.
    saveables_.clear();
    saveablesFound_ = false;
}

void GameLayer::CleanManuelSavealbles()
{
    saveFindersManuelAdded.clear();
    // The flag stays true although the list is now empty: empty is the result, not a list still to
    // be looked for. The saveables_ list and its flag are left as they were.
    manuelFound_ = true;
}
