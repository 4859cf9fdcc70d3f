/*
 * Decides which scene objects need a save marker, and copies an object's state into a save record
 * and back. SavesDataOtherWay and the two kind checks answer whether an object needs marking and
 * can be marked, and AddSaveFinder picks the marker from the object's place in the scene tree.
 * Saving and restoring are static and work on whatever object is passed in, so the markers hold no
 * saved state themselves. The two directions must stay matched: a non-empty savedName inside a
 * record tells the restore that this part was filled, and both sides ask ShouldSaveTransform.
 */
#include "core/level/SaveFinderGameObject.h"

#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/level/SaveFinderManuel.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/GameError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/tween/TweenAnimation.h"
#include "save/SaveDataLevelManager.h"
#include "save/SaveDataOnGameObject.h"
#include "save/SaveRecordValues.h"

#include <algorithm>
#include <span>
#include <string_view>

HUSH_REGISTER_COMPONENT(SaveFinderGameObject);
HUSH_REGISTER_COMPONENT(SaveFinderGameLayerObject);
HUSH_REGISTER_COMPONENT(SaveFinderMusicObject);
HUSH_REGISTER_COMPONENT(SaveFinderNPCObject);
HUSH_REGISTER_COMPONENT(SaveFinderManuel);

::LevelManager* SaveFinderGameObject::LevelManager()
{
    // The lookup runs only while the handle is empty. A call made before there is a current level
    // context returns null and a later call tries again.
    if (!_levelmanager)
        if (LevelContext* level = LevelContext::Current()) _levelmanager = level->Level<::LevelManager>();
    return _levelmanager.Get();
}

// SaveFinderManuel derives from Component directly, so a marker placed by hand is not found here.
bool SaveFinderGameObject::HasAddedSaveFinder(GameObject& object) { return object.GetComponent<SaveFinderGameObject>() != nullptr; }

void SaveFinderGameObject::SaveTransform(GameObject& object, SaveDataTransform& record)
{
    const Transform& t = object.transform();
    const std::string& name = object.name();
    // RestoreObject reads a non-empty savedName as the sign that a transform was recorded, so the
    // name has to be written together with the arrays.
    record.savedName = name;
    record.position = SaveRecordValues::Array(t.localPosition(), name + " position");
    record.rotation = SaveRecordValues::Array(t.localEulerAngles(), name + " rotation");
    record.scale = SaveRecordValues::Array(t.localScale(), name + " scale");
}

void SaveFinderGameObject::RestoreTransform(GameObject& object, const SaveDataTransform& record)
{
    Transform& t = object.transform();
    const std::string& name = object.name();
    Vector3 value;
    // The three parts stand alone. An array that ToVector turns down leaves that part of the
    // transform as it is, so a record with a bad scale still moves and turns the object.
    if (SaveRecordValues::ToVector(record.position, value, name + " position")) t.SetLocalPosition(value);
    if (SaveRecordValues::ToVector(record.scale, value, name + " scale")) t.SetLocalScale(value);
    if (SaveRecordValues::ToVector(record.rotation, value, name + " rotation")) t.SetLocalEulerAngles(value);
}

namespace {

// The kinds whose state another record keeps or that are never saved as an object.
constexpr std::string_view kSavedOtherWay[] = {"SceneItem", "SceneAction", "InventoryObject", "SpineSkeletonController",
                                               "TriggerScript", "MC_Script", "LevelManager", "MC_SkeletonController",
                                               "Camera", "InventoryHandler", "TileScript", "TileGroupScript", "TileMap"};
// The kinds derived from those (a test checks this list against every registered kind): the
// item kinds, the action kinds, the trigger kinds, the non-player characters' skeletons, the tile
// kinds and the tile group kinds.
constexpr std::string_view kDerivedSavedOtherWay[] = {
    "SceneItemClimbable", "SceneItemElevator", "SceneActionClimb", "SceneActionDialog", "SceneActionHide",
    "SceneActionInactive", "SceneActionLocked", "SceneActionMoveToPoint", "SceneActionMulti", "SceneActionObstacle",
    "SceneActionPickUp", "SceneActionRemove", "SceneActionRestart", "SceneActionRoomGate", "SceneActionStop",
    "SceneActionTileGroup", "SceneActionTimelineWait", "SceneActionTweenTimer", "CoverTrigger", "LevelSaveTrigger",
    "MusicTrigger", "ObjectTrigger", "TextTrigger", "TimelineTrigger", "NPC_SkeletonController", "NPC_MultiSkeleton",
    "TileGround", "TileClimbable", "TileStairs", "TileAir", "GroundGroupScript", "ClimbableGroupScript", "StairGroupScript"};
// The kinds a marked object's record knows, besides those above.
constexpr std::string_view kObjectKinds[] = {"GameObject", "SpriteRenderer", "TimelinePlayer", "TweenAnimation"};
// The kinds an object record can restore.
constexpr std::string_view kRestorable[] = {"GameObject", "Transform", "SpriteRenderer", "TimelinePlayer", "TweenAnimation"};

// Compares whole names, case included, and knows nothing of inheritance: "TileGround" does not
// match "TileScript". That is why derived kinds need a list of their own.
bool Listed(std::string_view kind, std::span<const std::string_view> list)
{
    return std::find(list.begin(), list.end(), kind) != list.end();
}

// A yes here does not mean that an object record can restore the kind. "Camera" passes here but
// fails Restorable, while "Transform" fails here and passes there.
bool CanBeSaved(const std::string& kind, const std::string& name)
{
    Console::Log("Save", "CanTypeBeSaved " + name + " " + kind);
    if (Listed(kind, kObjectKinds) || Listed(kind, kSavedOtherWay)) {
        Console::Log("Save", "Type is a saveable " + kind + " " + name);
        return true;
    }
    Console::Log("Save", "Type is not a saveable " + name);
    return false;
}

bool Restorable(const std::string& kind, const std::string& name)
{
    if (!Listed(kind, kRestorable)) return false;
    Console::Log("Save", "SaveableWorksForType " + kind + " " + name);
    return true;
}

} // namespace

bool SaveFinderGameObject::SavesDataOtherWay(GameObject& object)
{
    // An object that has a marker already counts as covered, so asking this before AddSaveFinder
    // keeps it from being marked twice.
    if (HasAddedSaveFinder(object)) return true;
    // The kinds derived from those count too.
    for (const auto& component : object.components()) {
        const std::string kind = component->TypeName();
        if (Listed(kind, kSavedOtherWay) || Listed(kind, kDerivedSavedOtherWay)) return true;
    }
    return false;
}

bool SaveFinderGameObject::CanTypeBeSaved(const GameObject* target)
{
    if (!target) {
        Console::Log("Save", "CanTypeBeSaved null");
        return false;
    }
    // The kind is fixed to "GameObject", which is in kObjectKinds, so every target that is not
    // null gives true.
    return CanBeSaved("GameObject", target->name());
}

bool SaveFinderGameObject::CanTypeBeSaved(const Component* target)
{
    if (!target) {
        Console::Log("Save", "CanTypeBeSaved null");
        return false;
    }
    // The object's name is used only for the log. A component without an object is still judged by
    // its kind, with an empty name.
    return CanBeSaved(target->TypeName(), target->gameObject() ? target->gameObject()->name() : std::string());
}

bool SaveFinderGameObject::SaveableWorksForType(const GameObject* target)
{
    return target && Restorable("GameObject", target->name());
}

bool SaveFinderGameObject::SaveableWorksForType(const Component* target)
{
    return target && Restorable(target->TypeName(), target->gameObject() ? target->gameObject()->name() : std::string());
}

// The order of the tests decides the marker: a part of a non-player character that stands below
// "GameLayers" gets the NPC marker, not the layer one. There is no check for a marker already
// present, so the caller has to ask first.
void SaveFinderGameObject::AddSaveFinder(GameObject& object)
{
    if (object.GetComponentInParent<ILayerNPC>(true)) {
        Console::Log("Save", "Adding Saveable NPCObject " + object.name());
        object.AddComponent<SaveFinderNPCObject>();
        return;
    }
    const std::string& root = object.root()->name();
    if (root == "Music") {
        // Below "Music" an object without an audio source gets no marker at all; it does not fall
        // through to the plain one.
        if (object.GetComponent<AudioSource>()) object.AddComponent<SaveFinderMusicObject>();
        else Console::Log("Save", object.name() + " has no audiosource in Music");
        return;
    }
    if (root == "GameLayers") {
        object.AddComponent<SaveFinderGameLayerObject>();
        return;
    }
    Console::Log("Save", "Adding Saveable GameLayerObject " + object.name());
    object.AddComponent<SaveFinderGameObject>();
}

bool SaveFinderGameObject::ShouldSaveTransform(GameObject& object)
{
    // All tweens of the object are looked at, and one moving tween is enough, whether or not it
    // plays at the moment. The answer depends on the tween's kind alone, so it is the same at save
    // and at restore as long as the tweens are.
    for (TweenAnimation* tween : object.GetComponents<TweenAnimation>())
        if (tween->kind == TweenAnimation::Kind::Move || tween->kind == TweenAnimation::Kind::LocalMove) return false;
    return true;
}

// Parts that do not apply are left untouched in the record, not cleared, so pass a fresh record.
// Otherwise the colour or play state of an earlier object could stay in it.
void SaveFinderGameObject::SaveObject(GameObject& object, SaveDataOnGameObject& record)
{
    const std::string& name = object.name();
    record.nameOfSavedObject = name;
    // This is the object's own flag, so a switched-off parent does not count. The sound check
    // further down may still turn it to false: a source with playOnAwake and no loop that stands
    // at 0.4 seconds does so, one at 0.0 does not.
    record.isActive = object.activeSelf();
    if (ShouldSaveTransform(object)) SaveTransform(object, record.savedTransform);
    if (SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>()) {
        record.sc.savedName = name;
        record.sc.r = SaveRecordValues::Finite(sprite->color.r, name + " colour.r");
        record.sc.g = SaveRecordValues::Finite(sprite->color.g, name + " colour.g");
        record.sc.b = SaveRecordValues::Finite(sprite->color.b, name + " colour.b");
        record.sc.a = SaveRecordValues::Finite(sprite->color.a, name + " colour.a");
    }
    // A timeline that starts by itself is not recorded. For the others the time is kept only while
    // playing, since RestoreObject uses it only together with timelineIsPlaying.
    if (TimelinePlayer* player = object.GetComponent<TimelinePlayer>(); player && !player->playOnAwake) {
        record.timelineIsPlaying = player->isPlaying();
        record.timelinePlayTime = player->isPlaying() ? SaveRecordValues::Finite(player->time(), name + " timeline time") : 0.0f;
    }
    // A one-shot sound that has played is not played again after a restore.
    if (AudioSource* source = object.GetComponent<AudioSource>();
        source && record.isActive && source->playOnAwake && source->time() > 0.0f && !source->loop)
        record.isActive = false;
    // Only a tween that plays now says anything about its state.
    if (TweenAnimation* tween = object.GetComponent<TweenAnimation>(); tween && tween->IsPlaying()) {
        record.tweenDataValid = true;
        record.isTweening = true;
    }
}

void SaveFinderGameObject::RestoreObject(GameObject& object, const SaveDataOnGameObject& record)
{
    try {
        // The active flag comes first because the tween step below reads activeInHierarchy, which
        // depends on it.
        if (object.activeSelf() != record.isActive) object.SetActive(record.isActive);
        SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>();
        // An empty savedName means that no colour was recorded; the sprite then keeps its present
        // colour and does not take the record's unset values.
        if (sprite && !record.sc.savedName.empty()) sprite->color = Color(record.sc.r, record.sc.g, record.sc.b, record.sc.a);
        if (TimelinePlayer* player = object.GetComponent<TimelinePlayer>();
            player && record.timelineIsPlaying && !player->isPlaying()) {
            // The time is set before Play so that the timeline goes on from the saved point. One
            // that is already playing by now is left alone.
            player->SetTime(record.timelinePlayTime);
            player->Play();
        }
        if (TweenAnimation* tween = object.GetComponent<TweenAnimation>(); tween && record.isActive && record.tweenDataValid) {
            // Below a switched-off parent the tween is neither played nor paused; one recorded as
            // not playing has autoPlay cleared instead.
            if (object.activeInHierarchy()) {
                if (record.isTweening) tween->Play();
                else tween->Pause();
            } else if (!record.isTweening) {
                tween->autoPlay = false;
            }
        }
        // The transform goes last, so the saved placement has the final word over what the steps
        // above may have changed.
        if (ShouldSaveTransform(object) && !record.savedTransform.savedName.empty()) RestoreTransform(object, record.savedTransform);
    } catch (const std::exception& e) {
        // Steps finished before the failure stay applied; the object is not rolled back.
        throw GameError("SaveDataOnGameObject InsertData " + object.name(), e);
    }
}

void SaveFinderGameObject::SaveMusic(GameObject& object, SaveDataMusic& record)
{
    record.savedName = object.name();
    AudioSource* source = object.GetComponent<AudioSource>();
    // An object without an audio source gives a valid record with time 0 and not playing.
    record.time = source ? SaveRecordValues::Finite(source->time(), object.name() + " music time") : 0.0f;
    record.isPlaying = source && source->isPlaying();
}

void SaveFinderGameObject::RestoreMusic(GameObject& object)
{
    AudioSource* source = object.GetComponent<AudioSource>();
    if (source && source->playOnAwake && object.activeSelf()) object.SetActive(false);
}
