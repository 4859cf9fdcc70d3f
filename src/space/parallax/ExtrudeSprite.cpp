/*
 * Builds a solid from a polygon outline by doubling its points into a front and a back ring and
 * joining them with triangles. Start feeds the collider's points through CreateMesh, passes the
 * result to the mesh filter and tints the renderer; without a polygon collider it does nothing.
 */
#include "space/parallax/ExtrudeSprite.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/math/Triangulate.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/MeshRenderer.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(ExtrudeSprite);

void ExtrudeSprite::Describe(FieldTable<ExtrudeSprite>& t)
{
    t.Field("extrudeColor", &ExtrudeSprite::extrudeColor);
    t.Field("frontDistance", &ExtrudeSprite::frontDistance);
    t.Field("backDistance", &ExtrudeSprite::backDistance);
}

ExtrudeSprite::Mesh ExtrudeSprite::CreateMesh(std::span<const Vector2> poly, float frontDistance, float backDistance)
{
    // The clamps keep the front ring at or below z 0 and the back ring at or above it, whatever
    // the fields hold.
    const float front = std::min(frontDistance, 0.0f), back = std::max(backDistance, 0.0f);
    const int n = static_cast<int>(poly.size());
    const std::vector<int> tri = Triangulate(poly);
    Mesh mesh;
    for (const Vector2& p : poly) mesh.vertices.emplace_back(p.x, p.y, front);
    for (const Vector2& p : poly) mesh.vertices.emplace_back(p.x, p.y, back);
    mesh.indexes = tri;
    for (std::size_t t = 0; t + 2 < tri.size(); t += 3) mesh.indexes.insert(mesh.indexes.end(), {n + tri[t + 2], n + tri[t + 1], n + tri[t]});
    for (int j = 0; j < n; ++j) {
        // The modulo closes the ring: in a square (n = 4) side 3 gives the triangles 3, 0, 7 and
        // 0, 4, 7.
        const int k = (j + 1) % n;
        mesh.indexes.insert(mesh.indexes.end(), {j, k, n + j, k, n + k, n + j});
    }
    return mesh;
}

void ExtrudeSprite::Start()
{
    auto* collider = gameObject()->GetComponent<PolygonCollider2D>();
    if (!collider) return;
    mesh_ = CreateMesh(collider->points, frontDistance, backDistance);
    if (auto* filter = gameObject()->GetComponent<MeshFilter>()) filter->sharedMesh = mesh_;
    if (auto* renderer = gameObject()->GetComponent<MeshRenderer>()) {
        PropertyBlock block;
        // Reading the block first keeps other properties already set on the renderer.
        renderer->GetPropertyBlock(block);
        block.SetColor("_Color", extrudeColor);
        renderer->SetPropertyBlock(block);
    }
    collider->isTrigger = true;
    collider->SetEnabled(false);
}
