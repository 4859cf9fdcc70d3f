#include "space/tiles/TileMapDrawing.h"

#include "core/layer/GameLayer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileScript.h"

HUSH_REGISTER_COMPONENT(TileMapDrawing);

namespace {

GameObject* Piece(GameObject* parent, const char* name, Vector2 at, Vector2 size, Color color, int order)
{
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition({at.x, at.y, 0.0f});
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->size = size;
    sprite->color = color;
    sprite->sortingOrder = order;
    return o;
}

} // namespace

void TileMapDrawing::Describe(FieldTable<TileMapDrawing>& t)
{
    t.Field("groundColor", &TileMapDrawing::groundColor);
    t.Field("stairsColor", &TileMapDrawing::stairsColor);
    t.Field("climbableColor", &TileMapDrawing::climbableColor);
    t.Field("edgeColor", &TileMapDrawing::edgeColor);
    t.Field("cellAlpha", &TileMapDrawing::cellAlpha);
    t.Field("sortingOrder", &TileMapDrawing::sortingOrder);
}

void TileMapDrawing::Start()
{
    const TileMap* map = gameObject()->GetComponent<TileMap>();
    if (!map) return;
    for (const auto& cell : map->tiles)
        if (TileScript* tile = cell ? cell->GetComponent<TileScript>() : nullptr) Draw(*tile);
    LateUpdate();
}

void TileMapDrawing::Draw(TileScript& tile)
{
    if (tile.gameObject()->FindChild("Look")) return;
    const TileMap* map = gameObject()->GetComponent<TileMap>();
    const float w = map->tileSizeInCoords.x;
    const float h = map->tileSizeInCoords.y;
    const float gap = 0.06f;
    GameObject* look = nullptr;
    switch (tile.type) {
    case TileScript::TileType::ground: {
        look = GameObject::Create("Look", tile.gameObject());
        Color cell = groundColor;
        cell.a = cellAlpha;
        Piece(look, "Cell", {0.0f, 0.0f}, {w - gap, h - gap}, cell, sortingOrder);
        // The floor a character walks on lies at the bottom of her cell.
        Piece(look, "Floor", {0.0f, -h * 0.5f + 0.1f}, {w - gap, 0.2f}, groundColor, sortingOrder);
        Look entry;
        entry.tile = &tile;
        entry.leftBar = Piece(look, "EdgeLeft", {-w * 0.5f + 0.08f, 0.0f}, {0.14f, h - gap}, edgeColor, sortingOrder);
        entry.rightBar = Piece(look, "EdgeRight", {w * 0.5f - 0.08f, 0.0f}, {0.14f, h - gap}, edgeColor, sortingOrder);
        looks.push_back(entry);
        break;
    }
    case TileScript::TileType::stairs: {
        look = GameObject::Create("Look", tile.gameObject());
        const auto* step = dynamic_cast<const TileStairs*>(&tile);
        const float dir = step ? static_cast<float>(step->downToUpXDir) : 1.0f;
        // A step profile: a full-width lower half and the rising side's upper quarter.
        Piece(look, "Tread", {0.0f, -h * 0.25f}, {w - gap, h * 0.5f - gap}, stairsColor, sortingOrder);
        Piece(look, "Riser", {dir * w * 0.25f, h * 0.25f}, {w * 0.5f - gap, h * 0.5f - gap}, stairsColor, sortingOrder);
        break;
    }
    case TileScript::TileType::climbable: {
        look = GameObject::Create("Look", tile.gameObject());
        Piece(look, "RailLeft", {-w * 0.3f, 0.0f}, {0.1f, h}, climbableColor, sortingOrder);
        Piece(look, "RailRight", {w * 0.3f, 0.0f}, {0.1f, h}, climbableColor, sortingOrder);
        for (int r = 0; r < 3; ++r)
            Piece(look, "Rung", {0.0f, h * (static_cast<float>(r) - 1.0f) / 3.0f}, {w * 0.6f, 0.08f}, climbableColor, sortingOrder);
        break;
    }
    default:
        break;
    }
    // Floors sit at the layer's icon depth; every look goes there so that flights and ladders
    // read as plainly as floors in front of the layer's art.
    if (look) {
        if (const GameLayer* layer = gameObject()->GetComponentInParent<GameLayer>(true)) {
            Vector3 p = look->transform().position();
            p.z = layer->CalcZInGameLayer(ZKeyinGameLayer::Icons);
            look->transform().SetPosition(p);
        }
    }
}

void TileMapDrawing::LateUpdate()
{
    for (Look& look : looks) {
        const TileScript* tile = look.tile.Get();
        if (!tile) continue;
        if (GameObject* bar = look.leftBar.Get(); bar && bar->activeSelf() != tile->HasLeftEdge())
            bar->SetActive(tile->HasLeftEdge());
        if (GameObject* bar = look.rightBar.Get(); bar && bar->activeSelf() != tile->HasRightEdge())
            bar->SetActive(tile->HasRightEdge());
    }
}
