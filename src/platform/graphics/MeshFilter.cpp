/*
 * Registers the mesh component with an empty field table, so content sets none of its fields.
 */
#include "platform/graphics/MeshFilter.h"

#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(MeshFilter);

void MeshFilter::Describe(FieldTable<MeshFilter>&) {}
