#pragma once

// Turns the flat outline of the 2D polygon collider on its object into a solid mesh with a front
// face, a back face and side walls, for background art that a perspective view shows from the
// side. The mesh is made once, at start, and handed to the object's mesh filter; its renderer is
// tinted extrudeColor; the collider then becomes a switched-off trigger.

#include "platform/content/FieldTable.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <span>
#include <vector>

class ExtrudeSprite : public Behaviour {
public:
    using Mesh = ::Mesh;

    Color extrudeColor = Color::white();
    float frontDistance = -0.249f;
    float backDistance = 0.249f;

    // The extruded outline: 2n vertices (the front ring at min(front, 0), the back ring at
    // max(back, 0)) and 6n + 2T indexes (front, back wound the other way, then the side walls).
    static Mesh CreateMesh(std::span<const Vector2> poly, float frontDistance, float backDistance);

    void Start() override;
    const Mesh& mesh() const { return mesh_; }

    static void Describe(FieldTable<ExtrudeSprite>& t);

private:
    Mesh mesh_;
};
