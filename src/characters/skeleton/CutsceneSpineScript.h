#pragma once

// Gives a cutscene-only skeleton a fixed tint when it is created: its colour goes through the
// "_Color" override of the MeshRenderer on the same object. Lives with its object.

#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/MeshRenderer.h"

class CutsceneSpineScript : public Behaviour {
public:
    // Authored.
    Color color = Color::white();
    // The renderer's overrides as this component sets them.
    PropertyBlock block;

    // A fresh block, then SetShaderColor(color).
    void Awake() override;
    // "_Color" = c in the block, applied to the renderer (nothing more without one); color stays.
    void SetShaderColor(Color c);

    static void Describe(FieldTable<CutsceneSpineScript>& t);
};
