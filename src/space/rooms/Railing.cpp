/*
 * Moves the object to the railing depth within the highest tile layer of the tile it is mounted
 * on, and does nothing without a tile or game layer.
 */
#include "space/rooms/Railing.h"

#include "core/layer/GameLayer.h"
#include "platform/content/ComponentRegistry.h"
#include "space/tiles/TileScript.h"

HUSH_REGISTER_COMPONENT(Railing);

void Railing::Describe(FieldTable<Railing>& t) { t.Field("mountedOutside", &Railing::mountedOutside); }

void Railing::AdjustHierarchyFromEditor()
{
    const TileScript* tile = mountedOutside.Get();
    ::GameLayer* layer = GameLayer();
    if (!tile || !layer) return;
    layer->SetZInTileLayer(&transform(), tile->maxTileLayer, static_cast<int>(ZKeyinZLayer::Railings));
}
