#pragma once

// The covers of one room: images laid over the room under its child "Covers", each with a fade
// tool. At full alpha they hide the room (covered), at alpha 0 the room shows. The controller sits
// beside the room's RoomScript and decides which covers fade when the heroine leaves or enters a
// room, when the view zooms in or out and when layers change. Each room lists the rooms uncovered
// together with it, one list for the zoomed-in view and one for the zoomed-out view; the zoomed-out
// list grows as room gates open. A room with coverRoomUntilRevealed stays covered by the other
// rooms' lists until the heroine has been in it once. Every log line goes to the filter "Cover".
// Lives with its room.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"

#include <vector>

class RoomScript;
class Transform;

class RoomCoverController : public GameLayerObject {
public:
    bool coverRoomUntilRevealed = true;
    bool oldZoomOutControl = true;
    std::vector<Handle<RoomScript>> zoomInUncoverList;
    std::vector<Handle<RoomScript>> zoomOutUncoverList;

    // Entering this room: it uncovers, then the rooms of the zoom state's list that are active,
    // ready and have covers.
    void UncoverOnEnter(float fadeTime, bool isZoomedIn);
    // Leaving for newRoom: this room covers unless newRoom's zoom-in list holds it; the rooms of
    // this zoom state's list that newRoom's list of the same kind lacks cover.
    void CoverOnExit(float fadeTime, RoomScript* newRoom, bool isZoomedIn);
    void UncoverOnZoomOut(float fadeTime);
    void UncoverOnZoomIn(float fadeTime);
    // Shows (hides) the covers over fadeDuration when above 0, else at once; only while this
    // object is itself active and the room has covers.
    void CoverRoom(float fadeDuration);
    void UncoverRoom(float fadeDuration);
    // Appends room to the zoom-out list unless it is none, listed already or this room; logs first.
    void AddZoomOutRoom(RoomScript* room);
    void SetRoomToRevealed() { _isRevealed = true; }
    bool IsRevealed() const { return _isRevealed; }
    void SetIsRevealed(bool revealed) { _isRevealed = revealed; }
    // Other rooms' lists may uncover this one.
    bool IsReady() const { return !coverRoomUntilRevealed || _isRevealed; }
    bool HasCovers();
    // The first cover with something to fade is faded in or fading in, and not fading out.
    bool IsCovered();
    void FadeInGameLayer(float duration);
    void FadeOutGameLayer(float duration);
    void SetToFadedIn();
    void SetToFadedOut();
    // The room on this object.
    RoomScript* Room();
    // The child "Covers"; none when missing (looked up once).
    Transform* CoverParent();

    static void Describe(FieldTable<RoomCoverController>& t);

private:
    std::string RoomName();
    static bool Holds(const std::vector<Handle<RoomScript>>& list, const RoomScript* room);
    // The controller of a listed room; none without one.
    static RoomCoverController* ControllerOf(RoomScript* room);

    bool _isRevealed = false;
    Handle<GameObject> _coverParent;
    bool noCoverParent = false;
    Handle<RoomScript> _room;
};
