/*
 * Swaps a strip's sprite for a row of copies at start, then moves the object and the strips frame
 * by frame. LateUpdate runs after Update's self-scrolling, so the strips see the position it set.
 * There a strip's ends are wrapped first, then the whole strip shifts by its share of the move
 * since lastScreenPosition. The copies' sibling order must match their order in x, because the
 * ends are found by it.
 */
#include "space/parallax/Parallax.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Console.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The sprite's world width (its bounds), 0 without a sprite renderer.
float SpriteWidth(const GameObject& o)
{
    const auto* s = o.GetComponent<SpriteRenderer>();
    return s ? s->size.x * Mathf::Abs(o.transform().lossyScale().x) : 0.0f;
}

// The strip's transforms at any depth, the strip first.
void Collect(GameObject* o, std::vector<GameObject*>& out)
{
    out.push_back(o);
    for (int i = 0; i < o->childCount(); ++i) Collect(o->GetChild(i), out);
}

constexpr float kSmoothTime = 0.3f;
// More copies than this would not be a background but a mistake in the strip's size.
constexpr int kMostCopies = 1000;

} // namespace

HUSH_REGISTER_COMPONENT(Parallax);

void Parallax::Describe(FieldTable<Parallax>& t)
{
    t.Field("levels", &Parallax::levels);
    t.Field("choke", &Parallax::choke);
    t.Field("scrollSpeed", &Parallax::scrollSpeed);
}

void Parallax::Start()
{
    mainCamera = gameObject()->GetComponent<::Camera>();
    if (::Camera* camera = mainCamera.Get()) {
        const Vector3 corner = camera->ScreenToWorldPoint(
            {static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), camera->transform().position().z});
        screenBounds = {corner.x, corner.y};
    }
    for (const Handle<GameObject>& strip : levels)
        if (strip) loadChildObjects(strip.Get());
    lastScreenPosition = transform().position();
}

void Parallax::loadChildObjects(GameObject* strip)
{
    const auto* sprite = strip->GetComponent<SpriteRenderer>();
    const float w = SpriteWidth(*strip) - choke;
    if (!sprite || !(w > 0.0f)) {
        Debug::LogError("Parallax strip " + strip->name() + " has no width to lay out (sprite width less choke is " +
                        std::to_string(w) + "); it is left as it is");
        return;
    }
    // With a half width of 9 and w 5, 18 / 5 rounds up to 4; the loop includes n, so five copies
    // stand at x 0 to 20.
    const float count = std::ceil(2.0f * screenBounds.x / w);
    const int n = std::clamp(static_cast<int>(std::isfinite(count) ? count : 0.0f), 0, kMostCopies);
    const Vector3 at = strip->transform().position();
    for (int i = 0; i <= n; ++i) {
        GameObject* copy = GameObject::Create(strip->name() + std::to_string(i), strip);
        copy->transform().SetPosition({w * static_cast<float>(i), at.y, at.z});
        auto* s = copy->AddComponent<SpriteRenderer>();
        s->sprite = sprite->sprite;
        s->color = sprite->color;
        s->size = sprite->size;
        s->flipX = sprite->flipX;
        s->sortingOrder = sprite->sortingOrder;
    }
    // The loop above reads this renderer for each copy, so it can go only now.
    DestroyImmediate(const_cast<SpriteRenderer*>(sprite));
}

void Parallax::Update()
{
    Vector3 p = transform().position();
    float velocity = 0.0f;
    // The target is set scrollSpeed ahead of the current x anew in each frame, and velocity starts
    // from 0 each time, so no speed carries over. With scrollSpeed 0 the object stays put.
    p.x = Mathf::SmoothDamp(p.x, p.x + scrollSpeed, velocity, kSmoothTime, Time::deltaTime());
    transform().SetPosition(p);
}

void Parallax::repositionChildObjects(GameObject* strip)
{
    std::vector<GameObject*> all;
    Collect(strip, all);
    if (all.size() < 2) return;
    GameObject* first = all[1];
    GameObject* last = all.back();
    const float h = SpriteWidth(*last) * 0.5f - choke;
    const float x = transform().position().x;
    const Vector3 firstAt = first->transform().position(), lastAt = last->transform().position();
    // With choke 0, width 5 and the last copy at x 20, h is 2.5: once the screen's right edge
    // passes 22.5, the first copy goes to 25 and becomes the last sibling. At most one copy moves
    // per call.
    if (x + screenBounds.x > lastAt.x + h) {
        first->SetSiblingIndex(first->parent() ? first->parent()->childCount() - 1 : 0);
        first->transform().SetPosition({lastAt.x + 2.0f * h, lastAt.y, lastAt.z});
    } else if (x - screenBounds.x < firstAt.x - h) {
        last->SetSiblingIndex(0);
        last->transform().SetPosition({firstAt.x - 2.0f * h, firstAt.y, firstAt.z});
    }
}

void Parallax::LateUpdate()
{
    const Vector3 p = transform().position();
    for (const Handle<GameObject>& handle : levels) {
        GameObject* strip = handle.Get();
        if (!strip) continue;
        repositionChildObjects(strip);
        const float stripZ = strip->transform().position().z;
        // A camera at z -10 and a strip at z 40 give 1 - 0.25 = 0.75, so a move of 2 shifts the
        // strip by 1.5. The case of z 0 avoids a division by zero.
        const float share = stripZ == 0.0f ? 0.0f : 1.0f - std::min(1.0f, Mathf::Abs(p.z / stripZ));
        const float dx = (p.x - lastScreenPosition.x) * share;
        // Along the strip's own right axis, which its turn sets.
        const Vector3 sp = strip->transform().position();
        const float turn = strip->transform().rotationZ() * Mathf::Deg2Rad;
        strip->transform().SetPosition({sp.x + dx * std::cos(turn), sp.y + dx * std::sin(turn), sp.z});
    }
    // Stored after the loop, so that all strips use the same move.
    lastScreenPosition = p;
}
