#pragma once

// The constants every part of the level space agrees on (tile size, depth-key scale, the base depth
// keys of the tile layers, the sentinel for a missing point) and small stateless helpers: alpha
// curves over game time, box overlap, child search by name, moving a transform while its children
// stay in place, direction vectors, and the walks that drive every FadeTool below a transform.
// A static holder: it has no instances and its values never change.

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

class Camera;
class GameObject;
class Transform;

class Shared {
public:
    Shared() = delete;

    static constexpr float tileSize = 1.2f;
    static constexpr float halfTileSize = 0.6f;
    static constexpr float roomFadeDuration = 0.5f;
    // World z per unit of a depth key; a larger key is nearer the viewer (z = layer z - key * 0.01).
    static constexpr float ZKeyToZCoord = 0.01f;
    // Base depth key of tile layer 0, 1 and 2.
    static constexpr std::array<int, 3> zCoordForZLayers{3, 33, 63};

    // The number of tile layers, 3.
    static int MaxNumberOfZLayers() { return static_cast<int>(zCoordForZLayers.size()); }
    // (10000, 10000): the sentinel for a missing point; compare with Vector2's approximate equality.
    static Vector2 Vector2UnDefined() { return vector2Undefined; }

    // True when the boxes overlap with positive area in x and y; touching edges do not count, z is ignored.
    static bool isIntersecting2D(const Bounds& bounds1, const Bounds& bounds2);

    // Alpha curves; t = (now - startTime) / duration on the game clock.
    // Smoothstep of t clamped to 0..1, from alphaFrom to alphaTo; r, g, b unchanged.
    static Color FadeColor(float startTime, float duration, Color fadecolor, float alphaFrom, float alphaTo);
    static float FadeAlpha(float startTime, float duration, float alphaFrom, float alphaTo);
    // Ease-out t * (2 - t), the ease value clamped (t itself is not), so it falls again past t = 1.
    static Color FadeColorEaseOut(float startTime, float duration, Color fadecolor, float alphaFrom, float alphaTo);
    // Ease-in min(t^2, 1).
    static Color FadeColorEaseIn(float startTime, float duration, Color fadecolor, float alphaFrom, float alphaTo);
    static float EaseInQuad(float duration, float value) { return duration * value * value; }
    static float EaseOutQuad(float duration, float value) { return -duration * value * (value - 2.0f); }

    // The direct lookup of name (a child name or a "A/B" path) under parent, else the same search in
    // each child, depth first; null when nothing matches or parent is null.
    static Transform* FindChildByName(Transform* parent, std::string_view name);
    // Moves t to a new local position while its children keep their world positions and sibling
    // order; nothing when the position is (approximately) unchanged. The 2D form keeps t's local z.
    static void ChangeLocalPositionKeepChildrensWPosition(Transform* t, Vector3 newLocalPos);
    static void ChangeLocalPositionKeepChildrensWPosition(Transform* t, Vector2 newLocalPos);
    // Local z to 0, x and y kept; a null transform is ignored.
    static void LocalZToZero(Transform* transform);
    // The world point through the camera's viewport, scaled to a canvas of canvasSize and taken
    // relative to the canvas centre. (0, 0) without a camera.
    static Vector2 worldPosToScreenPos(Vector3 worldPos, Vector2 canvasSize, const Camera* mainCamera);

    // The unit step of a move direction by its number: Up 0 (0,1), Left 1 (-1,0), Right 2 (1,0),
    // Down 3 (0,-1), SlopeUpLeft 6, SlopeUpRight 7, SlopeDownLeft 8, SlopeDownRight 9; (0,0) otherwise.
    static Vector2 MoveDirectionAsVector(int direction);
    template <class E>
    static Vector2 MoveDirectionAsVector(E direction)
    {
        return MoveDirectionAsVector(static_cast<int>(direction));
    }

    // The second "_"-separated part of a name as a decimal number ("Room_05" gives 5); -1 for fewer
    // than two parts, and -1 with the log line "Could not parse <name>" when that part is no number.
    static int IndexFromName(std::string_view nameWithIndex);

    // Editor helpers; they do nothing in the game.
    static void Assert(bool condition, std::string_view message);
    static void ShowInfoDialog(std::string_view headline, std::string_view body, std::string_view ok);

    // The FadeTool walks. Each looks only at children whose own active flag is on, in child order,
    // and descends into a child that has children. A child without a FadeTool is skipped.
    // SetToMaxAlpha on every tool below parent.
    static void MaxAlphaOnChildrenWithFadeTool(Transform* parent);
    // SetToMinAlpha on every tool below parent.
    static void MinAlphaOnChildrenWithFadeTool(Transform* parent);
    // Every tool fades in with its own range over duration; duration 0 sets only the direct
    // children's tools to their maximum.
    static void FadeInChildrenWithFadeToolKeepAlphaMaxMin(Transform* parent, float duration);
    // Every tool takes (minAlpha, maxAlpha, duration) and fades in; the first tool among the direct
    // children gets fadeInDone, which is never called when no direct child has a tool. Duration 0
    // sets only the direct children's tools to their maximum (no callback).
    static void FadeInChildrenWithFadeTool(Transform* parent, float duration, float minAlpha = 0.0f,
                                           float maxAlpha = 1.0f, std::function<void()> fadeInDone = {});
    // Every tool fades out with its own range over duration.
    static void FadeOutChildrenWithFadeToolKeepAlphaMinMax(Transform* parent, float duration);
    // Every tool that is ready to fade out takes (minAlpha, maxAlpha, duration) and fades out; the
    // first ready tool among the direct children gets fadeDone; when none took it, it is called
    // once at the end of the walk.
    static void FadeOutChildrenWithFadeTool(Transform* parent, float duration, float minAlpha = 0.0f,
                                            float maxAlpha = 1.0f, std::function<void()> fadeDone = {});

    // Gives the object and every object below it, active or not, the render layer of that name;
    // a name that is no layer is warned about and changes nothing.
    static void changeLayerOnParentAndChildren(GameObject* parentGO, const std::string& layerName);
    // Gives every object below the transform, at any depth, the render layer.
    static void setLayerOnAllChildren(Transform* parentTransform, int layerNum);

private:
    static constexpr Vector2 vector2Undefined{10000.0f, 10000.0f};
};
