#pragma once

// The walk shared by drawing and pointer handling: the canvases that are drawn, in drawing order,
// and each canvas's graphics in drawing order. A canvas below another canvas is drawn on its own
// (its subtree is left out of the outer one). Results are raw pointers valid for the current call.

#include <vector>

class Canvas;
class SceneRuntime;
class Graphic;

namespace UiTree {

// Active, enabled canvases by sorting order, then hierarchy order (persistent scene first).
std::vector<Canvas*> DrawnCanvases(SceneRuntime& runtime);
// The canvas's active, enabled graphics in hierarchy order; on one object its images come before
// its texts. Walked again only when the world's structure or the set of enabled graphics has
// changed; valid until the next such change (a caller that may cause one copies it).
const std::vector<Graphic*>& GraphicsOf(const Canvas& canvas);

} // namespace UiTree
