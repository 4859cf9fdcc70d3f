/*
 * Fades the covers that hide a room, together with those of the rooms listed with it, when rooms
 * are entered or left and when the zoom changes. One list holds while zoomed in, the other while
 * zoomed out. Entering uncovers the room and the list in force; leaving covers that list again,
 * but for rooms the next room lists too. A zoom change covers what only the old list names and
 * uncovers the new list. These paths end in CoverRoom and UncoverRoom, which work on the child
 * "Covers". The layer fades and the SetTo methods reach the same child directly.
 */
#include "space/rooms/RoomCoverController.h"

#include "core/fade/FadeTool.h"
#include "core/game/LogText.h"
#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/rooms/RoomScript.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(RoomCoverController);

namespace {

std::string Flag(bool b) { return BoolText(b); }
std::string Text(float f) { return FloatText(f); }
std::string NameOf(const RoomScript* room) { return room ? room->name() : std::string("Null"); }

} // namespace

void RoomCoverController::Describe(FieldTable<RoomCoverController>& t)
{
    t.Field("coverRoomUntilRevealed", &RoomCoverController::coverRoomUntilRevealed);
    t.Field("oldZoomOutControl", &RoomCoverController::oldZoomOutControl);
    t.Field("zoomInUncoverList", &RoomCoverController::zoomInUncoverList);
    t.Field("zoomOutUncoverList", &RoomCoverController::zoomOutUncoverList);
    t.Field("isRevealed", &RoomCoverController::_isRevealed);
}

RoomScript* RoomCoverController::Room()
{
    if (!_room) _room = GetComponent<RoomScript>();
    return _room.Get();
}

std::string RoomCoverController::RoomName() { return NameOf(Room()); }

Transform* RoomCoverController::CoverParent()
{
    // A failed search is remembered in noCoverParent, so a room without covers is searched only
    // once; a "Covers" child added after that is not found. A child that was found and later
    // destroyed is looked for again.
    if (!_coverParent && !noCoverParent) {
        _coverParent = gameObject()->FindChild("Covers");
        noCoverParent = !_coverParent;
    }
    GameObject* covers = _coverParent.Get();
    return covers ? &covers->transform() : nullptr;
}

bool RoomCoverController::HasCovers() { return CoverParent() != nullptr; }

bool RoomCoverController::Holds(const std::vector<Handle<RoomScript>>& list, const RoomScript* room)
{
    // A null room is never held, even if an entry's own room is gone and its handle gives null
    // too.
    return room && std::any_of(list.begin(), list.end(), [&](const Handle<RoomScript>& r) { return r.Get() == room; });
}

RoomCoverController* RoomCoverController::ControllerOf(RoomScript* room)
{
    return room ? room->CoverController() : nullptr;
}

void RoomCoverController::CoverRoom(float fadeDuration)
{
    Transform* covers = CoverParent();
    if (!gameObject()->activeSelf() || !covers) return;
    Console::Log("Cover", "CoverRoom " + RoomName() + " fadeDuration " + Text(fadeDuration));
    // A positive time fades. With 0 or less the alpha is set at once, on those direct children
    // that carry a fade tool.
    if (fadeDuration > 0.0f) {
        Shared::FadeInChildrenWithFadeTool(covers, fadeDuration, 0.0f, 1.0f);
        return;
    }
    GameObject* node = _coverParent.Get();
    for (int i = 0; i < node->childCount(); ++i)
        if (auto* tool = node->GetChild(i)->GetComponent<FadeTool>()) tool->SetToAlpha(1.0f);
}

void RoomCoverController::UncoverRoom(float fadeDuration)
{
    // Logged before the checks, so the call shows up even when the room is off or has no covers;
    // the second line, with the cover parent's name, appears only when there is something to
    // uncover.
    Console::Log("Cover", "UncoverRoom " + RoomName() + " fadeDuration " + Text(fadeDuration));
    Transform* covers = CoverParent();
    if (!gameObject()->activeSelf() || !covers) return;
    GameObject* node = _coverParent.Get();
    Console::Log("Cover", "UncoverRoom " + RoomName() + " fadeDuration " + Text(fadeDuration) + " CoverParent " + node->name());
    if (fadeDuration > 0.0f) {
        Shared::FadeOutChildrenWithFadeTool(covers, fadeDuration, 0.0f, 1.0f);
        return;
    }
    for (int i = 0; i < node->childCount(); ++i)
        if (auto* tool = node->GetChild(i)->GetComponent<FadeTool>()) tool->SetToAlpha(0.0f);
}

void RoomCoverController::UncoverOnEnter(float fadeTime, bool isZoomedIn)
{
    Console::Log("Cover", "UncoverOnEnter " + RoomName() + " isZoomedIn " + Flag(isZoomedIn));
    UncoverRoom(fadeTime);
    // A copy, so the loop stays valid even if a call inside it changes the member list.
    const std::vector<Handle<RoomScript>> list = isZoomedIn ? zoomInUncoverList : zoomOutUncoverList;
    for (const Handle<RoomScript>& listed : list) {
        RoomScript* room = listed.Get();
        RoomCoverController* other = ControllerOf(room);
        if (!room || !room->gameObject()->activeSelf() || !other || !other->IsReady() || !other->HasCovers()) continue;
        other->UncoverRoom(fadeTime);
    }
}

void RoomCoverController::CoverOnExit(float fadeTime, RoomScript* newRoom, bool isZoomedIn)
{
    Console::Log("Cover", "CoverOnExit " + RoomName() + " new " + NameOf(newRoom) + " isZoomedIn " + Flag(isZoomedIn));
    RoomCoverController* next = ControllerOf(newRoom);
    if (!next || !Holds(next->zoomInUncoverList, Room())) CoverRoom(fadeTime);
    const std::vector<Handle<RoomScript>> list = isZoomedIn ? zoomInUncoverList : zoomOutUncoverList;
    static const std::vector<Handle<RoomScript>> none;
    // The next room's list for the same zoom state. The static empty list gives the reference
    // something to bind to when the next room has no controller.
    const std::vector<Handle<RoomScript>>& nextList = next ? (isZoomedIn ? next->zoomInUncoverList : next->zoomOutUncoverList) : none;
    for (const Handle<RoomScript>& listed : list) {
        RoomScript* room = listed.Get();
        // If this room lists A and B and the next lists B and C, only A is covered. B stays open
        // without a flicker, and C is left to the next room's UncoverOnEnter.
        if (!room || Holds(nextList, room)) continue;
        if (RoomCoverController* other = ControllerOf(room)) other->CoverRoom(fadeTime);
    }
}

void RoomCoverController::UncoverOnZoomOut(float fadeTime)
{
    Console::Log("Cover", "UncoverOnZoomOut " + Text(fadeTime));
    UncoverRoom(fadeTime);
    // The order of the entries does not matter: {A, B} and {B, A} are the same, and the listed
    // rooms need no change. An entry whose room is gone counts as a difference, so the passes
    // below run.
    const bool same = zoomInUncoverList.size() == zoomOutUncoverList.size() &&
                      std::all_of(zoomInUncoverList.begin(), zoomInUncoverList.end(),
                                  [&](const Handle<RoomScript>& r) { return Holds(zoomOutUncoverList, r.Get()); });
    if (same) return;
    // With A and B listed for zoomed in, B and C for zoomed out, this pass covers A and the next
    // one uncovers B and C. B is skipped here, or it would start to close just before being
    // opened.
    for (const Handle<RoomScript>& listed : zoomInUncoverList) {
        RoomScript* room = listed.Get();
        if (!room || !room->gameObject()->activeInHierarchy() || Holds(zoomOutUncoverList, room)) continue;
        if (RoomCoverController* other = ControllerOf(room)) other->CoverRoom(fadeTime);
    }
    for (const Handle<RoomScript>& listed : zoomOutUncoverList) {
        RoomScript* room = listed.Get();
        RoomCoverController* other = ControllerOf(room);
        if (!room || !room->gameObject()->activeInHierarchy() || !other) continue;
        if (other->IsReady()) other->UncoverRoom(fadeTime);
    }
}

void RoomCoverController::UncoverOnZoomIn(float fadeTime)
{
    Console::Log("Cover", "UncoverOnZoomIn " + Text(fadeTime) + " " + RoomName());
    UncoverRoom(fadeTime);
    const bool same = zoomInUncoverList.size() == zoomOutUncoverList.size() &&
                      std::all_of(zoomInUncoverList.begin(), zoomInUncoverList.end(),
                                  [&](const Handle<RoomScript>& r) { return Holds(zoomOutUncoverList, r.Get()); });
    if (same) return;
    // The reverse of UncoverOnZoomOut: with the same lists, C is covered, then A and B are
    // uncovered. There is no test for switched-off rooms here, but CoverRoom and UncoverRoom both
    // skip a room whose own object is off.
    for (const Handle<RoomScript>& listed : zoomOutUncoverList) {
        RoomScript* room = listed.Get();
        if (!room || Holds(zoomInUncoverList, room)) continue;
        if (RoomCoverController* other = ControllerOf(room)) other->CoverRoom(fadeTime);
    }
    for (const Handle<RoomScript>& listed : zoomInUncoverList) {
        RoomCoverController* other = ControllerOf(listed.Get());
        if (other && other->IsReady()) other->UncoverRoom(fadeTime);
    }
}

void RoomCoverController::AddZoomOutRoom(RoomScript* room)
{
    Console::Log("Cover", "AddZoomOutRoom " + NameOf(room) + " this " + RoomName());
    // The room itself stays out of its list because the uncover paths open it first anyway. A room
    // already listed is not added twice.
    if (!room || room == Room() || Holds(zoomOutUncoverList, room)) return;
    zoomOutUncoverList.emplace_back(room);
}

bool RoomCoverController::IsCovered()
{
    Transform* covers = CoverParent();
    if (!covers) return false;
    FadeTool* first = nullptr;
    // The first enabled tool with something to fade speaks for all the covers. Once it is found,
    // the test at the top turns down every further object the walk still offers.
    _coverParent->VisitSubtree(false, [&](const GameObject& o) {
        if (first) return false;
        for (FadeTool* tool : o.GetComponents<FadeTool>())
            if (tool->enabled() && tool->AnythingToFade()) {
                first = tool;
                return false;
            }
        return true;
    });
    if (!first) return false;
    // The direction of a running fade decides: covers on their way in already count as covered,
    // and covers on their way out no longer do, however opaque they still are.
    return (first->IsFadedIn() || first->FadeInInProgress()) && !first->FadeOutInProgress();
}

void RoomCoverController::FadeInGameLayer(float duration)
{
    // Unlike CoverRoom this also acts when the room's own object is off, and it passes even a
    // duration of 0 to the shared fade.
    if (Transform* covers = CoverParent()) Shared::FadeInChildrenWithFadeToolKeepAlphaMaxMin(covers, duration);
}

void RoomCoverController::FadeOutGameLayer(float duration)
{
    if (Transform* covers = CoverParent()) Shared::FadeOutChildrenWithFadeTool(covers, duration, 0.0f, 1.0f);
}

void RoomCoverController::SetToFadedIn()
{
    // Takes no duration and, like the layer fades, does nothing without a cover parent.
    if (Transform* covers = CoverParent()) Shared::MaxAlphaOnChildrenWithFadeTool(covers);
}

void RoomCoverController::SetToFadedOut()
{
    if (Transform* covers = CoverParent()) Shared::MinAlphaOnChildrenWithFadeTool(covers);
}
