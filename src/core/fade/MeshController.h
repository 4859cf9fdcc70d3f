#pragma once

// Gives a mesh's colour an alpha that a FadeTool can drive. The mesh drawing of the engine is the
// SpriteRenderer on the same object (a plain or textured quad); the controller reads and writes
// its colour. Lives with its scene.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

class SpriteRenderer;

class MeshController : public Behaviour {
public:
    // Warns "No renderer for MeshController <name>" when the object has no renderer.
    void Start() override;

    // The renderer's colour; (0, 1, 1, 1) without a renderer.
    Color GetCurrentColor();
    float GetAlphaValue() { return GetCurrentColor().a; }
    // The colour keeps r, g, b and takes alpha a; nothing without a renderer.
    void SetAlphaValue(float a);

    static void Describe(FieldTable<MeshController>& t);

private:
    SpriteRenderer* Renderer();

    Handle<SpriteRenderer> renderer_;
};
