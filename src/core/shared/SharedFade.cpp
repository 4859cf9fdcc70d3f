// The Shared walks that drive every FadeTool below a transform.

#include "core/fade/FadeTool.h"
#include "core/shared/Shared.h"
#include "platform/scene/GameObject.h"

#include <utility>

namespace {

// Calls visit(child, tool or null) for each child of parent whose own flag is on, in child order;
// visit returns whether to descend into that child (when it has children).
template <class F>
void WalkChildren(Transform* parent, F&& visit)
{
    if (!parent) return;
    GameObject* owner = parent->gameObject();
    // Collected before the first visit, so a visit that adds, removes or reorders children does
    // not disturb the loop.
    std::vector<Handle<GameObject>> children;
    for (int i = 0; i < owner->childCount(); ++i) children.emplace_back(owner->GetChild(i));
    for (const auto& handle : children) {
        GameObject* child = handle.Get();
        // The flag is read when the child's turn comes, so an earlier visit can still change it.
        // Skipping a child skips everything below it.
        if (!child || !child->activeSelf()) continue;
        const bool descend = visit(*child, child->GetComponent<FadeTool>());
        // The handle is tested again because the visit may have ended the child's life, and
        // childCount must not be called then.
        if (descend && handle && child->childCount() > 0) WalkChildren(&child->transform(), visit);
    }
}

} // namespace

void Shared::MaxAlphaOnChildrenWithFadeTool(Transform* parent)
{
    WalkChildren(parent, [](GameObject&, FadeTool* tool) {
        if (tool) tool->SetToMaxAlpha();
        return true;
    });
}

void Shared::MinAlphaOnChildrenWithFadeTool(Transform* parent)
{
    WalkChildren(parent, [](GameObject&, FadeTool* tool) {
        if (tool) tool->SetToMinAlpha();
        return true;
    });
}

void Shared::FadeInChildrenWithFadeToolKeepAlphaMaxMin(Transform* parent, float duration)
{
    WalkChildren(parent, [duration](GameObject&, FadeTool* tool) {
        if (duration == 0.0f) {
            if (tool) tool->SetToMaxAlpha();
            return false;
        }
        if (tool) tool->StartFadeIn(false, {}, duration);
        return true;
    });
}

void Shared::FadeInChildrenWithFadeTool(Transform* parent, float duration, float minAlpha, float maxAlpha,
                                        std::function<void()> fadeInDone)
{
    if (!parent) return;
    GameObject* owner = parent->gameObject();
    // The callback goes to the first tool among the direct children only.
    WalkChildren(parent, [&, owner](GameObject& child, FadeTool* tool) {
        if (duration == 0.0f) {
            if (tool) tool->SetToMaxAlpha();
            return false;
        }
        if (tool) {
            std::function<void()> callback;
            // The walk reaches grandchildren before the next sibling, hence the parent test: if
            // the first child has no tool but its own child has one, the callback still waits for
            // the next direct child with a tool. The exchange empties fadeInDone, so it is handed
            // out once.
            if (fadeInDone && child.parent() == owner) callback = std::exchange(fadeInDone, {});
            tool->SetFadeParameters(minAlpha, maxAlpha, duration);
            tool->StartFadeIn(false, std::move(callback), -1.0f);
        }
        return true;
    });
}

// Unlike the fade-in walks, this has no special case for duration 0: the value goes to the tools
// as it is, and the walk still descends.
void Shared::FadeOutChildrenWithFadeToolKeepAlphaMinMax(Transform* parent, float duration)
{
    WalkChildren(parent, [duration](GameObject&, FadeTool* tool) {
        if (tool) tool->StartFadeOut({}, duration);
        return true;
    });
}

void Shared::FadeOutChildrenWithFadeTool(Transform* parent, float duration, float minAlpha, float maxAlpha,
                                         std::function<void()> fadeDone)
{
    GameObject* owner = parent ? parent->gameObject() : nullptr;
    WalkChildren(parent, [&, owner](GameObject& child, FadeTool* tool) {
        // A tool that is not ready keeps its parameters and cannot take the callback, but the walk
        // goes on below it.
        if (tool && tool->IsReadyToFadeOut()) {
            std::function<void()> callback;
            if (fadeDone && child.parent() == owner) callback = std::exchange(fadeDone, {});
            tool->SetFadeParameters(minAlpha, maxAlpha, duration);
            tool->StartFadeOut(std::move(callback), -1.0f);
        }
        return true;
    });
    // Still set only when no direct child took it, which includes a null parent. The call then
    // happens before this method returns, even if deeper tools have just begun to fade, so callers
    // must cope with an immediate callback.
    if (fadeDone) fadeDone();
}
