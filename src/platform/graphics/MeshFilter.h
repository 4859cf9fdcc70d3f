#pragma once

// The solid mesh of an object: corners in the object's own space and three corner indexes per
// triangle. The render system draws it, placed by the object's transform, when the object also
// carries an enabled MeshRenderer (whose tint is its colour) and no skeleton. Scene files add the
// component empty; a component on the object makes its mesh (ExtrudeSprite, for one).

#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <vector>

struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<int> indexes;
};

class MeshFilter : public Component {
public:
    Mesh sharedMesh;

    static void Describe(FieldTable<MeshFilter>& t);
};
