/*
 * Turns a rectangle of tiles around the object's position into a list of tile indexes and answers
 * membership questions on it. Start or the first query builds the list from tileSize and the
 * layer's TileMapGuide, and an empty list counts as not built. Once filled it is kept, so a later
 * move or a new tileSize has no effect until CreateTriggerIndexes runs again.
 * CreateTriggerWithIndexes supplies a list directly instead.
 */
#include "items/TriggerArea.h"

#include "core/layer/GameLayer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileMapGuide.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_COMPONENT(TriggerArea);

namespace {

bool IsWhole(float v) { return std::floor(v) == v; }

// The first column (or row) offset: odd sizes are centred, even sizes reach one further right (up).
int FirstOffset(float size) { return static_cast<int>(std::trunc(1.0f - std::fmod(size, 2.0f) - size / 2.0f)); }

std::string SizeText(Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

// Zero is allowed and yields no tiles. The upper bound caps the product of the sides, which sizes
// the index list.
bool IsSideInRange(float v) { return std::isfinite(v) && v >= 0.0f && v <= TriggerArea::kMaxSide; }

} // namespace

void TriggerArea::Describe(FieldTable<TriggerArea>& t)
{
    t.Field("tileSize", &TriggerArea::tileSize);
    t.Validate([](const TriggerArea& area, ContentReport& report) {
        if (!IsSideInRange(area.tileSize.x) || !IsSideInRange(area.tileSize.y))
            report.Error("tileSize", "each side must lie within 0.." + std::to_string(static_cast<int>(kMaxSide)) +
                                         " tiles, got " + SizeText(area.tileSize));
    });
}


void TriggerArea::Start()
{
    if (triggerIndexes.empty()) CreateTriggerIndexes();
}

void TriggerArea::SetGuideForTests(TileMapGuide* guide) { guide_ = guide; }

TileMapGuide* TriggerArea::Guide()
{
    // Only a guide that was found is kept; if the layer, its Tilemap child or the component is
    // missing, the next call searches again.
    if (guide_) return guide_.Get();
    ::GameLayer* layer = GameLayer();
    GameObject* tilemap = layer ? layer->gameObject()->FindChild("Tilemap") : nullptr;
    if (tilemap) guide_ = tilemap->GetComponent<TileMapGuide>();
    return guide_.Get();
}

const std::vector<int>& TriggerArea::TriggerIndexes()
{
    if (triggerIndexes.empty()) CreateTriggerIndexes();
    return triggerIndexes;
}

void TriggerArea::CreateTriggerIndexes()
{
    TileMapGuide* guide = Guide();
    if (!guide) return;
    // Repeats the content check because code can set tileSize as well, and casting a NaN or huge
    // float to int is undefined.
    if (!IsSideInRange(tileSize.x) || !IsSideInRange(tileSize.y)) {
        triggerIndexes.clear();
        Debug::LogError("TriggerArea " + name() + " has a tileSize " + SizeText(tileSize) + " outside 0.." +
                        std::to_string(static_cast<int>(kMaxSide)) + " tiles: it covers no tile");
        return;
    }
    const int centre = guide->GetIndexFromPosition(transform().position());
    const float w = tileSize.x;
    const float h = tileSize.y;
    // Width 3 gives trunc(-1.5) = -1, so columns -1 to 1; width 4 also gives -1, so columns -1 to
    // 2.
    const int cx = FirstOffset(w);
    const int cy = FirstOffset(h);
    const int count = std::max(0, static_cast<int>(std::trunc(w * h)));
    const int rowWidth = static_cast<int>(std::trunc(w));
    triggerIndexes.assign(static_cast<size_t>(count), 0);
    // Fills row by row. For 3 by 2 tiles, r 1 and c 1 fill entry 4 with the tile at offset (0, 1)
    // from the centre.
    for (int r = 0; static_cast<float>(r) < h; ++r) {
        for (int c = 0; static_cast<float>(c) < w; ++c) {
            const int entry = r * rowWidth + c;
            // With 1.5 by 1.5 tiles, count is 2 and rowWidth 1, yet each loop has two rounds: r 1
            // and c 1 ask for entry 2 and end up here.
            if (entry >= count) {
                // A fractional size makes the loops reach past the cell count: keep what is filled.
                Debug::LogError("TriggerArea " + name() + " has more cells than " + std::to_string(count));
                if (!IsWhole(w) || !IsWhole(h)) {
                    GameObject* parent = gameObject()->parent();
                    Debug::LogWarning("TileSize must be two integers " + (parent ? parent->name() : name()) + " " +
                                      SizeText(tileSize));
                }
                return;
            }
            triggerIndexes[static_cast<size_t>(entry)] =
                guide->GetTileIndexAtIndex(centre, Vector2{static_cast<float>(cx + c), static_cast<float>(cy + r)});
        }
    }
}

void TriggerArea::CreateTriggerWithIndexes(const std::vector<int>& indexes)
{
    triggerIndexes = indexes;
    // The width follows the list. After an empty list it is 0, so the rebuild that an empty list
    // sets off comes out empty too.
    tileSize.x = static_cast<float>(indexes.size());
}

bool TriggerArea::HasIndex(int index)
{
    const std::vector<int>& list = TriggerIndexes();
    return std::find(list.begin(), list.end(), index) != list.end();
}

bool TriggerArea::IsInCenter(int tileIndex)
{
    // HasIndex also builds the list if needed, so triggerIndexes can be read directly from here
    // on.
    if (!HasIndex(tileIndex)) return false;
    const std::vector<int>& list = triggerIndexes;
    const int n = static_cast<int>(list.size());
    if (n <= 2) return true;
    int smallest = 10000;
    int largest = 0;
    for (int i : list) {
        smallest = std::min(smallest, i);
        largest = std::max(largest, i);
    }
    // Relies on consecutive indexes, as in a single row. For 10 to 14 both sides give 12; for 10
    // to 13 they give 12 and 11, so an even count has two centre tiles.
    return tileIndex == smallest + n / 2 || tileIndex == largest - n / 2;
}
