#pragma once

// Paints the loaded scenes through the main camera onto the back end once per frame, in the
// engine's render phase. Owned by the app for the run; it holds the back end it draws on.

#include "platform/base/Event.h"
#include "platform/graphics/PostProcessVolume.h"
#include "platform/math/Color.h"
#include "platform/render/MeshDrawing.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/ViewProjection.h"

#include <functional>
#include <string>
#include <vector>

class AnimatedSkeleton;
class Camera;
class MeshFilter;
class SceneRuntime;
class MeshRenderer;
class ParticleSystem;
class ParticleSystemRenderer;
class SpriteRenderer;
class TextLabel;
struct Vector2;
struct Vector3;

class RenderSystem {
public:
    RenderSystem(SceneRuntime& runtime, RenderBackend& backend);

    // Draws one frame through the main camera and the cameras it carries (enabled cameras on the
    // active objects below its own), in increasing depth (the main camera first among equals): the
    // lowest clears the screen with its background (black without a camera), then each draws the
    // sprites, labels, skeletons, meshes and particles of every active object on a render layer its
    // culling mask holds, orthographically or in perspective as it is; last, the post-processing
    // volumes' looks over the world.
    void Render();
    RenderBackend& backend() { return backend_; }
    int drawnLastFrame() const { return drawn_; }

private:
    // One thing to paint this frame, with the keys it is sorted by.
    struct DrawItem {
        int order;
        float z;
        int sequence;
        const SpriteRenderer* sprite;
        const TextLabel* label;
        const AnimatedSkeleton* skeleton = nullptr;
        const MeshRenderer* mesh = nullptr; // the skeleton's renderer, null when it has none
        const ParticleSystem* particles = nullptr;
        const ParticleSystemRenderer* particleRenderer = nullptr;
        const MeshFilter* meshFilter = nullptr; // a solid mesh, drawn with `mesh` as its renderer
        int layer = 0;
    };

    // A skeleton drawn as part of another one's figure (AnimatedSkeleton::drawWithParent).
    struct Part {
        const AnimatedSkeleton* host;
        const AnimatedSkeleton* skeleton;
        const MeshRenderer* mesh;
        int order;
        int sequence;
    };

    // Fills the skeleton's attachment boxes, posed and tinted by its renderer (white without one)
    // times tint; returns how many were drawn.
    int DrawSkeleton(const AnimatedSkeleton& skeleton, const MeshRenderer* renderer,
                     const std::function<Vector2(Vector3)>& toScreen, Color tint = Color::white());
    // A skeleton with the parts of its figure: those of order below 0 first, then it, then the rest.
    int DrawFigure(const DrawItem& item, const std::function<Vector2(Vector3)>& toScreen);

    // This frame's cameras, by depth, into cameras_.
    void CollectCameras(Camera* main);
    // Every item any camera may draw, sorted, into items_ and parts_.
    void CollectItems();
    // The items of the camera's culling mask, through its view.
    void DrawThrough(const Camera& camera, float screenHeight);
    // The world rectangle the camera shows at that depth in front of it.
    static Rect ViewAt(const Camera& camera, const ViewProjection& view, float depth);

    // The particles of one system inside the view; returns how many were drawn.
    int DrawParticles(const DrawItem& item, const Camera& camera, const ViewProjection& view);
    // A solid mesh placed by its object; returns how many triangles were drawn.
    int DrawMesh(const DrawItem& item, const ViewProjection& view);
    // The looks of the enabled volumes, over the whole screen.
    void DrawPostProcessing(Vector2Int size);

    SceneRuntime& runtime_;
    RenderBackend& backend_;
    Subscription hook_;
    int drawn_ = 0;
    std::vector<DrawItem> items_; // this frame's draw list, kept for its capacity
    std::vector<Part> parts_;     // this frame's figure parts, by order and sequence
    std::vector<PostProcessVolume::Fill> fills_; // this frame's post-processing fills
    std::vector<Camera*> cameras_;               // this frame's cameras, by depth
    std::vector<Vector3> corners_;               // a mesh's corners in the world
    MeshDrawing meshDrawing_;
};
