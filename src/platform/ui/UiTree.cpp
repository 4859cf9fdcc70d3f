/*
 * Builds the order in which canvases and their graphics are drawn. Collect walks a canvas's
 * objects parent first, and GraphicsOf keeps the outcome on the canvas, reusing it while both the
 * stamp and the version of the enabled-graphics list are unchanged.
 */
#include "platform/ui/UiTree.h"

#include "platform/scene/SceneRuntime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace {

void Collect(const GameObject& o, bool isRoot, std::vector<Graphic*>& out)
{
    if (!o.activeSelf()) return;
    // The starting object has a Canvas itself, so isRoot lets it through; a canvas below it ends
    // the walk there and is collected by its own call.
    if (!isRoot && o.GetComponent<Canvas>()) return;
    std::vector<Graphic*> texts;
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        if (dynamic_cast<Text*>(g)) texts.push_back(g);
        else out.push_back(g);
    }
    out.insert(out.end(), texts.begin(), texts.end());
    for (int i = 0; i < o.childCount(); ++i) Collect(*o.GetChild(i), false, out);
}

} // namespace

namespace UiTree {

std::vector<Canvas*> DrawnCanvases(SceneRuntime& runtime)
{
    std::vector<Canvas*> out;
    for (const ComponentList::Entry& e : runtime.lists().Of<Canvas>().Ordered()) out.push_back(static_cast<Canvas*>(e.typed));
    // A stable sort keeps the list's order among canvases of equal sortingOrder.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

const std::vector<Graphic*>& GraphicsOf(const Canvas& canvas)
{
    SceneRuntime* runtime = SceneRuntime::Current();
    // Without a current runtime there is no version to compare, so the list is walked anew each
    // time.
    const std::uint64_t enabledGraphics = runtime ? runtime->lists().Of<Graphic>().version() : 0;
    if (runtime && canvas.graphicsStamp_.Holds() && canvas.graphicsList_ == enabledGraphics) return canvas.graphics_;
    canvas.graphics_.clear();
    if (canvas.gameObject()->activeInHierarchy()) Collect(*canvas.gameObject(), true, canvas.graphics_);
    canvas.graphicsStamp_.Take();
    canvas.graphicsList_ = enabledGraphics;
    return canvas.graphics_;
}

} // namespace UiTree
