/*
 * Records a local position and returns it from then on; one within 0.00001 of the origin counts as
 * unrecorded and is read again.
 */
#include "space/parallax/Parallax2DLayerChild.h"

#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(Parallax2DLayerChild);

void Parallax2DLayerChild::Describe(FieldTable<Parallax2DLayerChild>&) {}

Vector3 Parallax2DLayerChild::OriginalLocalPosition()
{
    if (worldX0.x * worldX0.x + worldX0.y * worldX0.y + worldX0.z * worldX0.z < 1e-10f) worldX0 = transform().localPosition();
    return worldX0;
}
