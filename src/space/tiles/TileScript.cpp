/*
 * Gives a tile its index, its edges, its sounds and its outline, and gives stair steps their
 * direction and the ends of their flight. A tile finds its group or flight through its direct
 * parent object, so the place in the scene tree decides which shared values and effects apply.
 * Start settles the index first and then calls StartSubClass, where a stair step stores its
 * flight. Several queries also work before Start, because they go back to the object's name or
 * parent when the stored value is not there yet.
 */
#include "space/tiles/TileScript.h"

#include "core/audio/FootstepManager.h"
#include "core/fade/FadeTool.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/StairGroupScript.h"
#include "space/tiles/TileGroupScript.h"
#include "space/tiles/TileMap.h"

HUSH_REGISTER_COMPONENT(TileScript);
HUSH_REGISTER_COMPONENT(TileGround);
HUSH_REGISTER_COMPONENT(TileClimbable);
HUSH_REGISTER_COMPONENT(TileStairs);
HUSH_REGISTER_COMPONENT(TileAir);
HUSH_REGISTER_COMPONENT(TileSettings);
HUSH_REGISTER_ENUM(TileScript::TileType, {{"ground", TileScript::TileType::ground},
                                          {"climbable", TileScript::TileType::climbable},
                                          {"stairs", TileScript::TileType::stairs},
                                          {"air", TileScript::TileType::air},
                                          {"none", TileScript::TileType::none}});
HUSH_REGISTER_ENUM(TileScript::EdgeSide, {{"Left", TileScript::EdgeSide::Left},
                                          {"Right", TileScript::EdgeSide::Right},
                                          {"Both", TileScript::EdgeSide::Both},
                                          {"None", TileScript::EdgeSide::None}});

namespace {

// Looks one level up and no further, so a step must be a direct child of the flight's object. Null
// for a step without a parent or under another kind of object.
StairGroupScript* ParentFlight(const TileScript& tile)
{
    GameObject* parent = tile.gameObject()->parent();
    return parent ? parent->GetComponent<StairGroupScript>() : nullptr;
}

} // namespace

void TileScript::Start()
{
    // An index set beforehand, as for inserted air tiles, is kept whatever the name says.
    if (tileIndex == -1) {
        // A name without a number after "_" leaves the index at -1: the map's load check has
        // already reported such a tile when it sits in the array.
        const std::string& n = gameObject()->name();
        const auto cut = n.find('_');
        // The name must hold exactly one "_": "Ground_12" gives 12, while "Ground_12_b" leaves the
        // index at -1.
        if (cut != std::string::npos && n.find('_', cut + 1) == std::string::npos)
            tileIndex = TileMap::IndexFromName(n);
    }
    StartSubClass();
}

// Works out the index without storing it, so TileMapDrawing can ask for it whether or not this
// tile's Start has run. It returns -1 when neither the field nor the name gives an index.
int TileScript::ResolvedIndex() const
{
    if (tileIndex != -1) return tileIndex;
    const std::string& n = gameObject()->name();
    const auto cut = n.find('_');
    if (cut == std::string::npos || n.find('_', cut + 1) != std::string::npos) return -1;
    const std::string digits = n.substr(cut + 1);
    // stoi alone would read "12a" as 12, so text with other characters is turned away first.
    if (digits.empty() || digits.find_first_not_of("-0123456789") != std::string::npos) return -1;
    try {
        // Still throws for a lone "-" or for a number beyond the range of an int; both end as -1.
        return std::stoi(digits);
    } catch (const std::exception&) {
        return -1;
    }
}

int TileScript::CompareTo(const TileScript& tile) const
{
    // Compared rather than subtracted, so indexes far apart cannot overflow.
    if (tileIndex > tile.tileIndex) return 1;
    if (tileIndex < tile.tileIndex) return -1;
    return 0;
}

Vector2 TileScript::GetPossibleMCTileLayers(int, int) const { return TileLayers(); }

bool TileScript::CanLandInTileLayer(int, Vector2 fromTileLayers) const
{
    const float x = fromTileLayers.x;
    const float y = fromTileLayers.y;
    const float lo = static_cast<float>(minTileLayer);
    const float hi = static_cast<float>(maxTileLayer);
    // True when the two layer ranges share at least one layer, borders included; x is the lower
    // and y the upper end of the other range. For a tile with layers 2 to 4, (1, 3) passes because
    // 3 lies within, (1, 6) because it encloses the tile's range, and (5, 6) and (0, 1) fail.
    return (lo <= x && x <= hi) || (y >= lo && (y <= hi || x <= lo));
}

TileGroupScript* TileScript::GetTileGroup() const
{
    GameObject* parent = gameObject()->parent();
    return parent ? parent->GetComponent<TileGroupScript>() : nullptr;
}

bool TileScript::IsInSameTileGroup(const TileScript& otherTile) const
{
    // Tiles that merely share a parent do not count: the parent must carry a TileGroupScript.
    if (!GetTileGroup()) return false;
    return gameObject()->parent() == otherTile.gameObject()->parent();
}

void TileScript::RemoveRightEdge()
{
    // Takes away one side and keeps the other, so Both becomes Left. Left and None stay as they
    // are, and a repeated call changes nothing.
    if (edgeSide == EdgeSide::Both) edgeSide = EdgeSide::Left;
    else if (edgeSide == EdgeSide::Right) edgeSide = EdgeSide::None;
}

void TileScript::RemoveLeftEdge()
{
    if (edgeSide == EdgeSide::Both) edgeSide = EdgeSide::Right;
    else if (edgeSide == EdgeSide::Left) edgeSide = EdgeSide::None;
}

bool TileScript::HasEdgeInDir(int mcDir) const
{
    // Only the sign of mcDir matters. With 0 the answer is true just for a tile with both edges.
    return edgeSide == EdgeSide::Both || (edgeSide == EdgeSide::Left && mcDir < 0) ||
           (edgeSide == EdgeSide::Right && mcDir > 0);
}

Vector2 TileScript::TileLayers() const
{
    return {static_cast<float>(minTileLayer), static_cast<float>(maxTileLayer)};
}

bool TileScript::IsStairsUpInDir(int mcXDir) const
{
    if (type != TileType::stairs) return false;
    const StairGroupScript* flight = ParentFlight(*this);
    // The flight's direction decides here, not the step's own downToUpXDir. A step without a
    // flight leads neither up nor down.
    return flight && mcXDir == flight->xDirDownUp;
}

bool TileScript::IsStairsDownInDir(int mcXDir) const
{
    if (type != TileType::stairs) return false;
    const StairGroupScript* flight = ParentFlight(*this);
    // Any value other than the flight's upward direction counts as down, 0 included.
    return flight && mcXDir != flight->xDirDownUp;
}

FootstepGroundInfo TileScript::GetFootStepGroundInfo() const
{
    FootstepGroundInfo info;
    const TileGroupScript* group = GetTileGroup();
    // The type and the mixer are chosen separately, each from the tile first and then from its
    // group, so a tile can override one and inherit the other. If neither gives a value, the
    // default of FootstepGroundInfo stays.
    if (GroundType != kGroundTypeNone)
        info.groundType = static_cast<::GroundType>(GroundType);
    else if (group)
        info.groundType = static_cast<::GroundType>(group->GroundType);
    if (!groundAudioMixer.empty())
        info.groundAudioMixer = groundAudioMixer;
    else if (group)
        info.groundAudioMixer = group->groundAudioMixer;
    return info;
}

void TileScript::ChangeGroundType(const std::string& groundTypeAsString)
{
    // If the text maps to kGroundTypeNone, the tile goes back to using its group's type.
    GroundType = static_cast<int>(FootstepManager::FindGroundTypeFromString(groundTypeAsString));
}

AudioSource* TileScript::GetTileSound() const
{
    if (auto* own = gameObject()->GetComponent<AudioSource>()) return own;
    if (const TileGroupScript* group = GetTileGroup()) return group->GetGroupSound();
    return nullptr;
}

void TileScript::StartFlashOutline()
{
    // A grouped tile passes the call on, so the whole group flashes together and this tile's own
    // outline is not handled here.
    if (TileGroupScript* group = GetTileGroup()) {
        group->FlashOutlinesForWholeGroup();
        return;
    }
    if (outlineGO && outlineGO->activeSelf()) FlashOutlineAfterStart();
}

void TileScript::FlashOutlineAfterStart()
{
    // Keeps repeated calls from starting the flash again while the flag is set. FadeOutOutline
    // does not clear it.
    if (flashInProgress) return;
    if (FadeTool* fade = OutlineFade()) fade->Flash(1.0f);
    flashInProgress = true;
}

void TileScript::FadeOutOutline()
{
    if (FadeTool* fade = OutlineFade()) fade->StartFadeOut();
}

FadeTool* TileScript::OutlineFade()
{
    // The stored handle keeps later calls from adding a second FadeTool to the outline.
    if (outlineFade) return outlineFade.Get();
    GameObject* outline = Outline();
    // A tile without an "Outline" child has nothing to fade, so callers must accept null.
    if (!outline) return nullptr;
    auto* fade = outline->AddComponent<FadeTool>();
    fade->SetFadeParameters(0.0f, minTransparancy, fadeDuration);
    fade->SetToMaxAlpha();
    outlineFade = fade;
    return fade;
}

GameObject* TileScript::Outline()
{
    if (!outlineGO) outlineGO = gameObject()->FindChild("Outline");
    return outlineGO.Get();
}

std::string TileScript::nameWithNewIndex(std::string_view nameWithIndex, int newIndex)
{
    const auto cut = nameWithIndex.find('_');
    // "Ground_12" with 40 becomes "Ground_40". Without a "_" the whole name is kept and the number
    // is added; with several, everything from the first one on is replaced.
    return std::string(nameWithIndex.substr(0, cut)) + "_" + std::to_string(newIndex);
}

void TileGround::Describe(FieldTable<TileGround>& t)
{
    // The fields shared by all tiles are listed by the base class, so each tile type must call it
    // before adding its own.
    TileScript::Describe(t);
    t.Field("isClimbable", &TileGround::isClimbable);
}

void TileClimbable::Describe(FieldTable<TileClimbable>& t)
{
    TileScript::Describe(t);
    t.Field("isIntersection", &TileClimbable::isIntersection);
    t.Field("canStandOnTop", &TileClimbable::canStandOnTop);
}

// Replaces a stairGroup set in the content, with null if the parent is no flight.
void TileStairs::StartSubClass() { stairGroup = ParentFlight(*this); }

MoveDirection TileStairs::GetMCDirection(int mcDir) const
{
    // Going the way the flight rises means up, otherwise down. With downToUpXDir = -1, mcDir 1
    // gives SlopeDownRight and -1 gives SlopeUpLeft. Every mcDir other than 1 is treated as left.
    if (mcDir == 1) return downToUpXDir == 1 ? MoveDirection::SlopeUpRight : MoveDirection::SlopeDownRight;
    return mcDir == downToUpXDir ? MoveDirection::SlopeUpLeft : MoveDirection::SlopeDownLeft;
}

void TileStairs::ChangeDownToUpXDir(int xDir)
{
    if (xDir == downToUpXDir) return;
    if (GameObject* outline = Outline()) {
        Vector3 s = outline->transform().localScale();
        // The sign mirrors the outline. The scale is replaced, not multiplied, so xDir must be 1
        // or -1: 0 would flatten the outline.
        s.x = static_cast<float>(xDir);
        outline->transform().SetLocalScale(s);
    }
    downToUpXDir = xDir;
}

TileStairs* TileStairs::GetBottomSteps()
{
    // Before Start the handle is empty, so the parent is asked directly. A step without a flight
    // is its own bottom, and the result is never null.
    StairGroupScript* flight = stairGroup ? stairGroup.Get() : ParentFlight(*this);
    if (!flight) return this;
    TileStairs* bottom = flight->BottomStep();
    return bottom ? bottom : this;
}

TileStairs* TileStairs::GetTopSteps()
{
    StairGroupScript* flight = stairGroup ? stairGroup.Get() : ParentFlight(*this);
    if (!flight) return this;
    TileStairs* top = flight->TopStep();
    Console::Log("Path", "stairGroup " + flight->name() + " topSteps " + (top ? top->name() : std::string("null")));
    return top ? top : this;
}

void TileStairs::Describe(FieldTable<TileStairs>& t)
{
    TileScript::Describe(t);
    t.Field("stairGroup", &TileStairs::stairGroup);
    t.Field("topStep", &TileStairs::topStep);
    t.Field("bottomStep", &TileStairs::bottomStep);
    t.Field("downToUpXDir", &TileStairs::downToUpXDir);
    t.Field("canStandOnTop", &TileStairs::canStandOnTop);
    t.Validate([](const TileStairs& c, ContentReport& report) {
        // GetMCDirection compares against these two values, and another number would make both
        // walking directions slope down.
        if (c.downToUpXDir != 1 && c.downToUpXDir != -1) report.Error("downToUpXDir", "must be 1 or -1");
    });
}

void TileAir::Describe(FieldTable<TileAir>& t) { TileScript::Describe(t); }

void TileSettings::Describe(FieldTable<TileSettings>& t)
{
    t.Field("balconyOutline", &TileSettings::balconyOutline);
    t.Field("fanOutline", &TileSettings::fanOutline);
    t.Field("doorOutline", &TileSettings::doorOutline);
}
