/*
 * Draws a frame each time the render phase runs. Render picks the cameras, gathers the drawable
 * components once into sorted items, draws those items through each camera and lays the
 * post-processing fills over the result. Skeletons that belong to another skeleton go to parts_
 * instead of items_, and DrawFigure merges them in when their host is drawn. These lists hold
 * plain pointers into the scene, so they are refilled in every frame that uses them. drawn_ adds
 * up what was drawn across all cameras.
 */
#include "platform/graphics/RenderSystem.h"

#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/ParticleSystemRenderer.h"
#include "platform/graphics/PostProcessVolume.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The renderer that draws a skeleton: its MeshRenderer when it has one (null when that is off).
const MeshRenderer* SkeletonRendererOf(const AnimatedSkeleton& s, bool& draw)
{
    const MeshRenderer* r = s.GetComponent<MeshRenderer>();
    // Callers must go by draw and not by the pointer: a skeleton without a renderer still draws,
    // in white and at sorting order 0. Validity is tested here because DrawSkeleton dereferences
    // the pose unchecked.
    draw = s.valid() && (!r || r->enabled());
    return r;
}

} // namespace

// Takes each box corner through four spaces in turn: box, bone, skeleton and world, and then to
// the screen. The result is the number of boxes filled. hostTint multiplies the skeleton's own
// tint, so a part also takes on the colour of its host.
int RenderSystem::DrawSkeleton(const AnimatedSkeleton& skeleton, const MeshRenderer* renderer,
                               const std::function<Vector2(Vector3)>& toScreen, Color hostTint)
{
    const Color tint = (renderer ? renderer->Tint() : Color::white()) * hostTint;
    const Skeleton& pose = *skeleton.skeleton();
    const Transform& t = skeleton.transform();
    const float z = t.position().z;
    int drawn = 0;
    // Slots draw in their order, later ones over earlier ones; the object's transform (a negative x
    // scale included) takes the skeleton-space corners to the world.
    for (std::size_t i = 0; i < pose.data().slots.size(); ++i) {
        const BoxAttachment* box = pose.SlotAttachment(static_cast<int>(i));
        // An empty slot draws nothing and is not counted.
        if (!box) continue;
        const BonePose& bone = pose.bones()[static_cast<std::size_t>(pose.data().slots[i].bone)];
        const float boneTurn = bone.worldRotation * Mathf::Deg2Rad;
        const float boxTurn = box->rotation * Mathf::Deg2Rad;
        const float boneCos = std::cos(boneTurn), boneSin = std::sin(boneTurn);
        const float boxCos = std::cos(boxTurn), boxSin = std::sin(boxTurn);
        const Vector2 half(box->size.x * 0.5f, box->size.y * 0.5f);
        const Vector2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        Vector2 corners[4];
        for (int c = 0; c < 4; ++c) {
            // The corner turns about the box's own centre before the offset moves it; the other
            // order would swing the box around the bone. Turned by 90 degrees, corner (2, 1)
            // becomes (-1, 2).
            const Vector2 inBox(local[c].x * boxCos - local[c].y * boxSin + box->offset.x,
                                local[c].x * boxSin + local[c].y * boxCos + box->offset.y);
            const Vector2 inSkeleton(bone.worldPosition.x + inBox.x * boneCos - inBox.y * boneSin,
                                     bone.worldPosition.y + inBox.x * boneSin + inBox.y * boneCos);
            Vector3 world = t.TransformPoint(Vector3(inSkeleton.x, inSkeleton.y, 0.0f));
            // Corners all keep the object's z, so a tilted transform cannot spread one skeleton
            // over several depths.
            world.z = z;
            corners[c] = toScreen(world);
        }
        // Two triangles that share the diagonal from corner 0 to corner 2 make up the box.
        const Vector2 triangles[6] = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
        backend_.FillTriangles(triangles, box->color * tint);
        ++drawn;
    }
    return drawn;
}

// Draws a host skeleton together with its parts, relying on parts_ being sorted by order. Parts
// with a negative order go behind the host, the others in front: orders -1, 0 and 2 give part -1,
// the host, part 0, part 2.
int RenderSystem::DrawFigure(const DrawItem& item, const std::function<Vector2(Vector3)>& toScreen)
{
    if (parts_.empty()) return DrawSkeleton(*item.skeleton, item.mesh, toScreen);
    const Color tint = item.mesh ? item.mesh->Tint() : Color::white();
    int drawn = 0;
    bool self = false;
    for (const Part& part : parts_) {
        // parts_ mixes the parts of all hosts, so those of other figures are passed over.
        if (part.host != item.skeleton) continue;
        if (!self && part.order >= 0) {
            drawn += DrawSkeleton(*item.skeleton, item.mesh, toScreen);
            self = true;
        }
        drawn += DrawSkeleton(*part.skeleton, part.mesh, toScreen, tint);
    }
    // No part of order 0 or more was found, so the host comes last, over whatever parts lie behind
    // it.
    if (!self) drawn += DrawSkeleton(*item.skeleton, item.mesh, toScreen);
    return drawn;
}

RenderSystem::RenderSystem(SceneRuntime& runtime, RenderBackend& backend) : runtime_(runtime), backend_(backend)
{
    // The hook captures this, so the object has to stay alive and in place for as long as the hook
    // can run.
    hook_ = runtime_.AddPhaseHook(FramePhase::Render, [this] { Render(); });
}

void RenderSystem::Render()
{
    if (!backend_.frameWanted()) { drawn_ = 0; return; } // no one will look at this frame
    const Vector2Int size = backend_.ScreenSize();
    Camera* main = Camera::main();
    CollectCameras(main);
    // The first camera after sorting has the lowest depth, and its background clears the frame.
    // Without a camera the frame is still begun and ended, which leaves it black.
    backend_.BeginFrame(cameras_.empty() ? Color::black() : cameras_.front()->backgroundColor);
    drawn_ = 0;
    if (cameras_.empty()) {
        backend_.EndFrame();
        return;
    }
    CollectItems();
    // The items do not depend on a camera, so one collection serves them all; layers and
    // visibility are tested per camera.
    for (const Camera* camera : cameras_) DrawThrough(*camera, static_cast<float>(size.y));
    DrawPostProcessing(size);
    backend_.EndFrame();
}

// Besides the main camera, only cameras somewhere below it in the hierarchy draw. The walk up the
// parents finds them at any depth of nesting.
void RenderSystem::CollectCameras(Camera* main)
{
    cameras_.clear();
    if (!main) return;
    cameras_.push_back(main);
    const Transform& top = main->transform();
    for (const ComponentList::Entry& e : runtime_.lists().Of<Camera>().Ordered()) {
        auto* c = static_cast<Camera*>(e.typed);
        if (c == main) continue;
        for (const Transform* t = c->transform().parent(); t; t = t->parent())
            if (t == &top) {
                cameras_.push_back(c);
                break;
            }
    }
    // The main camera was added first and the sort is stable, so at equal depth it draws before
    // the cameras below it.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void RenderSystem::CollectItems()
{
    items_.clear();
    parts_.clear();
    int sequence = 0;
    // The enabled sprites, labels, skeletons, meshes and particles on active objects, in engine
    // order (the sequence breaks ties in the sort below).
    enum Kind { kSprite, kLabel, kSkeleton, kParticles, kMesh }; // the list's types, in its order
    for (const ComponentList::Entry& e :
         runtime_.lists().OfAny<SpriteRenderer, TextLabel, AnimatedSkeleton, ParticleSystem, MeshFilter>().Ordered()) {
        const GameObject& o = *e.component->gameObject();
        const float z = o.transform().position().z;
        const int layer = o.layer();
        switch (e.kind) {
        case kSprite: {
            const auto* s = static_cast<const SpriteRenderer*>(e.typed);
            DrawItem item{s->sortingOrder, z, sequence++, s, nullptr};
            item.layer = layer;
            items_.push_back(item);
            break;
        }
        case kLabel: {
            const auto* t = static_cast<const TextLabel*>(e.typed);
            DrawItem item{t->sortingOrder, z, sequence++, nullptr, t};
            item.layer = layer;
            items_.push_back(item);
            break;
        }
        case kParticles: {
            const auto* ps = static_cast<const ParticleSystem*>(e.typed);
            const auto* r = o.GetComponent<ParticleSystemRenderer>();
            // The renderer supplies the sorting order and the colour, so a system without an
            // enabled one is left out.
            if (!r || !r->enabled() || ps->particles().empty()) break;
            DrawItem item{r->sortingOrder, z, sequence++, nullptr, nullptr};
            item.particles = ps;
            item.particleRenderer = r;
            item.layer = layer;
            items_.push_back(item);
            break;
        }
        case kSkeleton: {
            const auto* k = static_cast<const AnimatedSkeleton*>(e.typed);
            bool draw = false;
            const MeshRenderer* r = SkeletonRendererOf(*k, draw);
            if (!draw) break;
            // A part gets no item, layer or z of its own: the host's item decides when it is drawn
            // and which cameras see it.
            if (const AnimatedSkeleton* host = k->DrawHost()) parts_.push_back({host, k, r, k->partOrder, sequence++});
            else {
                DrawItem item{r ? r->sortingOrder : 0, z, sequence++, nullptr, nullptr, k, r};
                item.layer = layer;
                items_.push_back(item);
            }
            break;
        }
        case kMesh: {
            const auto* f = static_cast<const MeshFilter*>(e.typed);
            // A skeleton's object draws its skeleton with its renderer, not a mesh.
            const auto* r = o.GetComponent<MeshRenderer>();
            // Passing this test guarantees that item.mesh is not null, which DrawMesh relies on.
            if (!r || !r->enabled() || f->sharedMesh.indexes.empty() || o.GetComponent<AnimatedSkeleton>()) break;
            DrawItem item{r->sortingOrder, z, sequence++, nullptr, nullptr, nullptr, r};
            item.meshFilter = f;
            item.layer = layer;
            items_.push_back(item);
            break;
        }
        }
    }
    // A part whose host is not drawn this frame is not drawn either (DrawFigure never reaches it).
    std::stable_sort(parts_.begin(), parts_.end(), [](const Part& a, const Part& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    // Lower sorting orders draw first, then the larger z, which lies farther along the view, then
    // engine order. Items with order and z of (1, 9), (0, 1) and (0, 5) are drawn as (0, 5), (0,
    // 1), (1, 9).
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });
}

// A perspective view covers a different area at each depth, while the orthographic rectangle is
// the same at all of them.
Rect RenderSystem::ViewAt(const Camera& camera, const ViewProjection& view, float depth)
{
    return view.perspective ? view.ViewRectAt(depth) : camera.ViewRect();
}

void RenderSystem::DrawThrough(const Camera& camera, float screenHeight)
{
    const ViewProjection view = camera.Projection(screenHeight);
    // The function refers to the local view, so it must not be kept beyond this call.
    const std::function<Vector2(Vector3)> toScreen = [&view](Vector3 world) { return view.ToScreen(world); };

    for (const DrawItem& item : items_) {
        if (!LayerMask::Holds(camera.cullingMask, item.layer)) continue;
        // The eye's own x and y are used so that only the item's z decides its depth, not how far
        // to the side it lies.
        const float depth = view.Depth(Vector3(view.eye.x, view.eye.y, item.z));
        if (!view.Sees(depth)) continue; // in front of a perspective view's near plane, or past its far one
        if (item.skeleton) {
            drawn_ += DrawFigure(item, toScreen);
        } else if (item.particles) {
            drawn_ += DrawParticles(item, camera, view);
        } else if (item.meshFilter) {
            // A mesh counts as one drawn item, however many triangles it takes.
            drawn_ += DrawMesh(item, view) > 0 ? 1 : 0;
        } else if (item.sprite) {
            const SpriteRenderer& s = *item.sprite;
            const Transform& t = s.transform();
            const Vector3 scale = t.lossyScale();
            // A mirrored object has a negative scale; the size needs its magnitude, and the sign
            // is handled by the flip below.
            Vector2 worldSize(s.size.x * Mathf::Abs(scale.x), s.size.y * Mathf::Abs(scale.y));
            const Vector3 p = t.position();
            const Rect worldRect(p.x - worldSize.x * 0.5f, p.y - worldSize.y * 0.5f, worldSize.x, worldSize.y);
            ImageId image;
            // The image is requested before the view test, so this also happens for a sprite that
            // is then skipped as out of view.
            if (!s.sprite.empty()) image = backend_.LoadImage(s.sprite.fullPath());
            // The rectangle ignores rotation, and a turned sprite can reach outside it, so only
            // unturned sprites are skipped.
            if (!worldRect.Overlaps(ViewAt(camera, view, depth)) && t.rotationZ() == 0.0f) continue;
            const float ppu = view.PixelsPerUnitAt(depth);
            const Vector2 centre = view.ToScreen(p);
            const Vector2 px(worldSize.x * ppu, worldSize.y * ppu);
            const Rect dst(centre.x - px.x * 0.5f, centre.y - px.y * 0.5f, px.x, px.y);
            if (image.valid()) {
                // Two mirrorings cancel out: flipX on an object with a negative x scale draws the
                // image unflipped.
                const bool flip = s.flipX != (scale.x < 0.0f);
                // Screen y points down, so a counter-clockwise world turn is clockwise negated.
                backend_.DrawImage(image, dst, s.color, flip, -t.rotationZ());
            } else {
                // Without a usable image the sprite shows as a plain rectangle in its colour.
                backend_.FillRect(dst, s.color);
            }
            ++drawn_;
        } else {
            const TextLabel& l = *item.label;
            if (l.text.empty()) continue;
            const float ppu = view.PixelsPerUnitAt(depth);
            FontStyle font;
            // Rounded to the nearest pixel and never below 1: a character size of 0.3 at 108
            // pixels per unit is 32.4, so 32.
            font.size = std::max(1, static_cast<int>(l.characterSize * ppu + 0.5f));
            font.bold = l.bold;
            font.align = l.alignment == TextLabel::Alignment::Left    ? TextAlign::Left
                         : l.alignment == TextLabel::Alignment::Right ? TextAlign::Right
                                                                      : TextAlign::Center;
            const float wrap = l.wrapWidth * ppu;
            // Measured with the same font and wrap width as the drawing below, or the alignment
            // would not match the drawn text.
            const Vector2 extent = backend_.MeasureText(l.text, font, wrap);
            const Vector2 anchor = view.ToScreen(l.transform().position());
            // The anchor is the text's middle, left edge or right edge. With the anchor at 500 and
            // a width of 200, left becomes 400, 500 or 300.
            float left = anchor.x - extent.x * 0.5f;
            if (l.alignment == TextLabel::Alignment::Left) left = anchor.x;
            else if (l.alignment == TextLabel::Alignment::Right) left = anchor.x - extent.x;
            backend_.DrawText(l.text, font, {left, anchor.y - extent.y * 0.5f}, l.color, wrap);
            ++drawn_;
        }
    }
}

int RenderSystem::DrawMesh(const DrawItem& item, const ViewProjection& view)
{
    const Mesh& mesh = item.meshFilter->sharedMesh;
    const Transform& t = item.meshFilter->transform();
    corners_.clear();
    // Corners are transformed one for one and in order, so the mesh's indexes fit corners_ as they
    // are.
    for (const Vector3& v : mesh.vertices) corners_.push_back(t.TransformPoint(v));
    return meshDrawing_.Draw(backend_, view, corners_, mesh.indexes, item.mesh->Tint());
}

int RenderSystem::DrawParticles(const DrawItem& item, const Camera& camera, const ViewProjection& view)
{
    const ParticleSystem& system = *item.particles;
    const Color tint = system.startColor * item.particleRenderer->DrawColor();
    if (tint.a <= 0.0f) return 0;
    const float z = system.transform().position().z;
    const float depth = view.Depth(Vector3(0.0f, 0.0f, z));
    const Rect sight = ViewAt(camera, view, depth);
    const float ppu = view.PixelsPerUnitAt(depth);
    int drawn = 0;
    // One square per living particle in the view: the same calls every frame while the pool is full.
    for (const ParticleSystem::Particle& p : system.particles()) {
        if (!p.alive) continue;
        const float half = p.size * 0.5f;
        // The particle's half size is included, so a square that only partly enters the view is
        // still drawn.
        if (p.position.x + half < sight.x || p.position.x - half > sight.x + sight.width || p.position.y + half < sight.y ||
            p.position.y - half > sight.y + sight.height)
            continue;
        const float alpha = tint.a * system.AlphaOf(p);
        if (alpha <= 0.0f) continue;
        const Vector2 centre = view.ToScreen(Vector3(p.position.x, p.position.y, z));
        // At least one pixel wide, so distant or tiny particles do not vanish: 0.05 units at 12
        // pixels per unit would be 0.6.
        const float px = std::max(1.0f, p.size * ppu);
        backend_.FillRect(Rect(centre.x - px * 0.5f, centre.y - px * 0.5f, px, px), Color(tint.r, tint.g, tint.b, alpha));
        ++drawn;
    }
    return drawn;
}

void RenderSystem::DrawPostProcessing(Vector2Int size)
{
    // Fills appends to the list, so it is emptied once here and then collects the layers of all
    // volumes in engine order.
    fills_.clear();
    for (const ComponentList::Entry& e : runtime_.lists().Of<PostProcessVolume>().Ordered())
        static_cast<const PostProcessVolume*>(e.typed)->Fills(static_cast<float>(size.x), static_cast<float>(size.y), fills_);
    for (const PostProcessVolume::Fill& f : fills_) backend_.FillRect(f.rect, f.color);
}
