/*
 * Shows and hides a marker in the level. A request that matches the marker's type activates it and
 * places it, and its depth then comes from the current game layer, reached through the level
 * manager above it in the scene.
 */
#include "characters/paths/MoveTargetPointer.h"

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(MoveTargetPointer);
HUSH_REGISTER_ENUM(MoveTargetPointer::ShowType, {{"None", MoveTargetPointer::ShowType::None},
                                                 {"SolenneMoveTarget", MoveTargetPointer::ShowType::SolenneMoveTarget},
                                                 {"UserTap", MoveTargetPointer::ShowType::UserTap}});

void MoveTargetPointer::Describe(FieldTable<MoveTargetPointer>& t)
{
    t.Field("type", &MoveTargetPointer::type);
    t.Method("AnimationsDone", &MoveTargetPointer::AnimationsDone);
}

void MoveTargetPointer::ShowAtPosition(Vector2 p, ShowType st, float /*z*/)
{
    if (st != type) return;
    gameObject()->SetActive(true);
    transform().SetPosition(Vector3(p.x, p.y, 0.0f));
    ::LevelManager* level = gameObject()->GetComponentInParent<::LevelManager>(true);
    // The depth is set last because SetPosition writes z 0 and would overwrite it. Without a level
    // manager or a current layer the marker keeps z 0.
    auto* layers = level ? dynamic_cast<ILayerController*>(level->GameLayers()) : nullptr;
    if (GameLayer* layer = layers ? layers->CurrentGameLayer() : nullptr)
        layer->SetZInGameLayer(&transform(), static_cast<int>(ZKeyinGameLayer::Foreground));
}

void MoveTargetPointer::AnimationsDone() { gameObject()->SetActive(false); }

MoveTargetPointer* MoveTargetPointer::OfLevel(::LevelManager* level)
{
    // Inactive objects must be included: AnimationsDone switches the marker off, and it could not
    // be found for the next path otherwise.
    return level ? level->gameObject()->GetComponentInChildren<MoveTargetPointer>(true) : nullptr;
}
