/*
 * Computes fades from the game clock, tests boxes, searches and moves transforms, maps world
 * points to a canvas, parses numbers out of names and sets layers. The colour and alpha fades
 * share one progress value that is not clamped, so each curve limits its own result. The name
 * search and the layer change call themselves for each child, so they go as deep as the hierarchy
 * does.
 */
#include "core/shared/Shared.h"

#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerMask.h"

#include <charconv>
#include <vector>

namespace {

// Not clamped at either end: with start 2 and duration 4, time 1 gives -0.25 and time 10 gives 2.
float Progress(float startTime, float duration)
{
    // A zero duration is over at once (the ratio would be infinite or NaN).
    if (duration <= 0.0f) return Time::time() >= startTime ? 1.0f : 0.0f;
    return (Time::time() - startTime) / duration;
}

} // namespace

bool Shared::isIntersecting2D(const Bounds& bounds1, const Bounds& bounds2)
{
    const Vector3 min1 = bounds1.min(), max1 = bounds1.max();
    const Vector3 min2 = bounds2.min(), max2 = bounds2.max();
    // Equality counts as apart, so x ranges of 0 to 1 and 1 to 2 already fail here.
    if (max1.x <= min2.x || max1.y <= min2.y) return false;
    if (min1.x >= max2.x || min1.y >= max2.y) return false;
    return true;
}

float Shared::FadeAlpha(float startTime, float duration, float alphaFrom, float alphaTo)
{
    // A quarter of the way in, smoothstep gives 3 * 0.0625 - 2 * 0.015625 = 0.156, so a fade from
    // 0 to 1 is still at about 0.16.
    const float s = Mathf::SmoothStep01(Progress(startTime, duration));
    return s * alphaTo + (1.0f - s) * alphaFrom;
}

Color Shared::FadeColor(float startTime, float duration, Color fadecolor, float alphaFrom, float alphaTo)
{
    return fadecolor.WithAlpha(FadeAlpha(startTime, duration, alphaFrom, alphaTo));
}

Color Shared::FadeColorEaseOut(float startTime, float duration, Color fadecolor, float alphaFrom, float alphaTo)
{
    const float t = Progress(startTime, duration);
    // t = 0.5 gives 0.75 and t = 1 gives 1, but t = 1.5 is back at 0.75 and from t = 2 on the
    // value is 0. A caller must therefore stop using the curve once the duration is over.
    const float e = Mathf::Clamp01(t * (2.0f - t));
    return fadecolor.WithAlpha(alphaFrom + (alphaTo - alphaFrom) * e);
}

Color Shared::FadeColorEaseIn(float startTime, float duration, Color fadecolor, float alphaFrom, float alphaTo)
{
    const float t = Progress(startTime, duration);
    return fadecolor.WithAlpha(alphaFrom + (alphaTo - alphaFrom) * Mathf::Min(t * t, 1.0f));
}

Transform* Shared::FindChildByName(Transform* parent, std::string_view name)
{
    if (!parent) return nullptr;
    GameObject* owner = parent->gameObject();
    // Tried before descending, so a direct match wins over a deeper one under an earlier sibling.
    // A path is tried afresh at every level.
    if (GameObject* direct = owner->Find(name)) return &direct->transform();
    for (int i = 0; i < owner->childCount(); ++i)
        if (Transform* found = FindChildByName(&owner->GetChild(i)->transform(), name)) return found;
    return nullptr;
}

void Shared::ChangeLocalPositionKeepChildrensWPosition(Transform* t, Vector3 newLocalPos)
{
    if (!t) return;
    const Vector3 d = t->localPosition() - newLocalPos;
    // The limit applies to the squared distance, so a move shorter than 0.00001 units is dropped
    // and t keeps its old position.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) return;
    GameObject* owner = t->gameObject();
    std::vector<GameObject*> children;
    for (int i = 0; i < owner->childCount(); ++i) children.push_back(owner->GetChild(i));
    // Must be read before t moves; afterwards the children's world positions would already contain
    // the shift.
    std::vector<Vector3> worldPositions;
    for (GameObject* child : children) worldPositions.push_back(child->transform().position());
    t->SetLocalPosition(newLocalPos);
    // Re-placing each child at its old world position is the detach / re-attach of the children,
    // without giving up their place among their siblings.
    for (size_t i = 0; i < children.size(); ++i) children[i]->transform().SetPosition(worldPositions[i]);
}

void Shared::ChangeLocalPositionKeepChildrensWPosition(Transform* t, Vector2 newLocalPos)
{
    if (!t) return;
    // Passing the current z makes the z difference zero, so only x and y decide whether there is a
    // move.
    ChangeLocalPositionKeepChildrensWPosition(t, Vector3(newLocalPos.x, newLocalPos.y, t->localPosition().z));
}

void Shared::LocalZToZero(Transform* transform)
{
    if (!transform) return;
    const Vector3 p = transform->localPosition();
    transform->SetLocalPosition({p.x, p.y, 0.0f});
}

Vector2 Shared::worldPosToScreenPos(Vector3 worldPos, Vector2 canvasSize, const Camera* mainCamera)
{
    if (!mainCamera) return Vector2::zero();
    const Vector3 screen = mainCamera->WorldToScreenPoint(worldPos);
    const float screenW = static_cast<float>(Screen::width()), screenH = static_cast<float>(Screen::height());
    if (screenW <= 0.0f || screenH <= 0.0f) return Vector2::zero();
    // Screen pixels become fractions of the screen, then canvas units from the centre. On a 1920 x
    // 1080 screen, pixel (1440, 270) is (0.75, 0.25), which on an 800 x 600 canvas gives (200,
    // -150).
    const float vx = screen.x / screenW, vy = screen.y / screenH;
    const float w = canvasSize.x, h = canvasSize.y;
    return {vx * w - w * 0.5f, vy * h - h * 0.5f};
}

Vector2 Shared::MoveDirectionAsVector(int direction)
{
    // The cases repeat MoveDirection's values as bare numbers, so renumbering that enum means
    // changing them here too. 4 and 5 are no directions and fall to the default.
    switch (direction) {
    case 0: return {0.0f, 1.0f};
    case 1: return {-1.0f, 0.0f};
    case 2: return {1.0f, 0.0f};
    case 3: return {0.0f, -1.0f};
    case 6: return {-1.0f, 1.0f};
    case 7: return {1.0f, 1.0f};
    case 8: return {-1.0f, -1.0f};
    case 9: return {1.0f, -1.0f};
    default: return {0.0f, 0.0f};
    }
}

int Shared::IndexFromName(std::string_view nameWithIndex)
{
    const size_t first = nameWithIndex.find('_');
    if (first == std::string_view::npos) return -1;
    std::string_view part = nameWithIndex.substr(first + 1);
    // Without a second underscore find gives npos and the whole rest is kept; "Room_12_left"
    // leaves "12".
    part = part.substr(0, part.find('_'));
    // A two-character part with a leading zero ("07") is read by its second character.
    if (part.size() == 2 && part[0] == '0') part = part.substr(1);
    int value = 0;
    const char* begin = part.data();
    const char* end = begin + part.size();
    // from_chars accepts a minus sign but no plus, so a plus is stepped over by hand.
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The end check rejects trailing text such as "5b", and ec reports a number too large for int.
    if (part.empty() || ec != std::errc() || ptr != end) {
        Debug::Log("Could not parse " + std::string(nameWithIndex));
        return -1;
    }
    return value;
}

void Shared::Assert(bool /*condition*/, std::string_view /*message*/) {}

void Shared::ShowInfoDialog(std::string_view /*headline*/, std::string_view /*body*/, std::string_view /*ok*/) {}

void Shared::changeLayerOnParentAndChildren(GameObject* parentGO, const std::string& layerName)
{
    if (!parentGO) return;
    const int layer = LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        Debug::LogWarning("No render layer named " + layerName + " for " + parentGO->name());
        return;
    }
    parentGO->SetLayer(layer);
    setLayerOnAllChildren(&parentGO->transform(), layer);
}

// The parent itself keeps its layer, which is why changeLayerOnParentAndChildren sets that one
// separately.
void Shared::setLayerOnAllChildren(Transform* parentTransform, int layerNum)
{
    if (!parentTransform) return;
    const GameObject* parent = parentTransform->gameObject();
    for (int i = 0; i < parent->childCount(); ++i) {
        GameObject* child = parent->GetChild(i);
        child->SetLayer(layerNum);
        setLayerOnAllChildren(&child->transform(), layerNum);
    }
}
