#include "space/tiles/TileMapDrawing.h"

#include "core/layer/GameLayer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileScript.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(TileMapDrawing);

namespace {

// How far each rectangle reaches over its edges, so that neighbouring tiles' pieces meet without
// a hairline between them where the screen's pixels round their edges apart.
constexpr float kOverlap = 0.015f;

// One rectangle of a look, given by its edges in the tile's local units.
void Piece(GameObject* look, const char* name, float left, float bottom, float right, float top, Color color, int order)
{
    GameObject* o = GameObject::Create(name, look);
    o->transform().SetLocalPosition({(left + right) * 0.5f, (bottom + top) * 0.5f, 0.0f});
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->size = {right - left + 2.0f * kOverlap, top - bottom + 2.0f * kOverlap};
    sprite->color = color;
    sprite->sortingOrder = order;
}

constexpr int kStepsPerTile = 4;
constexpr float kBoard = 0.1f; // the depth of a floor's or tread's top boards

} // namespace

void TileMapDrawing::Describe(FieldTable<TileMapDrawing>& t)
{
    t.Field("boardColor", &TileMapDrawing::boardColor);
    t.Field("groundColor", &TileMapDrawing::groundColor);
    t.Field("climbableColor", &TileMapDrawing::climbableColor);
    t.Field("floorThickness", &TileMapDrawing::floorThickness, ContentRanges::kWorldSize);
    t.Field("sortingOrder", &TileMapDrawing::sortingOrder);
}

void TileMapDrawing::Start()
{
    const TileMap* map = gameObject()->GetComponent<TileMap>();
    if (!map) return;
    for (const auto& cell : map->tiles)
        if (TileScript* tile = cell ? cell->GetComponent<TileScript>() : nullptr) Draw(*tile, *map);
}

void TileMapDrawing::Draw(TileScript& tile, const TileMap& map)
{
    if (tile.gameObject()->FindChild("Look")) return;
    const float w = map.tileSizeInCoords.x * 0.5f;
    const float h = map.tileSizeInCoords.y * 0.5f;
    GameObject* look = nullptr;
    switch (tile.type) {
    case TileScript::TileType::ground: {
        look = GameObject::Create("Look", tile.gameObject());
        // The floor is the cell's top; the grid's bottom row stands on the ground, so it is solid.
        const bool onTheGround = tile.ResolvedIndex() >= 0 && tile.ResolvedIndex() < map.Width();
        const float bottom = onTheGround ? -h : std::max(-h, h - floorThickness);
        Piece(look, "Slab", -w, bottom, w, h - kBoard, groundColor, sortingOrder);
        Piece(look, "Boards", -w, h - kBoard, w, h, boardColor, sortingOrder);
        break;
    }
    case TileScript::TileType::stairs: {
        look = GameObject::Create("Look", tile.gameObject());
        const auto* step = dynamic_cast<const TileStairs*>(&tile);
        const float dir = step && step->downToUpXDir < 0 ? -1.0f : 1.0f;
        // She walks the cell's diagonal from its low bottom corner to its high top corner: treads
        // along it, and below them the stringer, as deep as a floor.
        const float run = 2.0f * w / kStepsPerTile;
        const float rise = 2.0f * h / kStepsPerTile;
        for (int k = 0; k < kStepsPerTile; ++k) {
            float a = -w + run * static_cast<float>(k);
            float b = a + run;
            if (dir < 0) {
                const float mirrored = -b;
                b = -a;
                a = mirrored;
            }
            const float top = -h + rise * static_cast<float>(k + 1);
            const float under = -h + rise * static_cast<float>(k) - floorThickness;
            Piece(look, "Stringer", a, under, b, top - kBoard, groundColor, sortingOrder);
            Piece(look, "Tread", a, top - kBoard, b, top, boardColor, sortingOrder);
        }
        break;
    }
    case TileScript::TileType::climbable: {
        look = GameObject::Create("Look", tile.gameObject());
        const float rail = 0.08f;
        Piece(look, "RailLeft", -w * 0.6f - rail, -h, -w * 0.6f, h, climbableColor, sortingOrder);
        Piece(look, "RailRight", w * 0.6f, -h, w * 0.6f + rail, h, climbableColor, sortingOrder);
        for (int r = 0; r < kStepsPerTile; ++r) {
            const float y = -h + 2.0f * h * (static_cast<float>(r) + 0.5f) / kStepsPerTile;
            Piece(look, "Rung", -w * 0.6f, y - 0.035f, w * 0.6f, y + 0.035f, climbableColor, sortingOrder);
        }
        break;
    }
    default:
        break;
    }
    // The looks lie where the first tile layer begins: in front of the layer's back art, behind
    // what stands on the floors (the tile groups themselves sit at the icons' depth).
    if (look) {
        if (const GameLayer* layer = gameObject()->GetComponentInParent<GameLayer>(true)) {
            Vector3 p = look->transform().position();
            p.z = layer->CalcZInGameLayer(ZKeyinGameLayer::tileLayer_0);
            look->transform().SetPosition(p);
        }
    }
}
