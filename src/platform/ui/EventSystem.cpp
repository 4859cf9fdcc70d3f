/*
 * Follows one pointer from press to release and turns it into selection, pressed and highlighted
 * states, and clicks. Enabling a system adds it to a shared list and hooks the input phase; each
 * hook checks whether its system is at the front of the list, so only that one acts. Process
 * handles the press first and the hover second. Both find their target with RaycastTop, which asks
 * the graphics from the last drawn to the first. Buttons, graphics and the selected object are
 * held through handles, so each use checks for null.
 */
#include "platform/ui/EventSystem.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/input/InputState.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <vector>

HUSH_REGISTER_COMPONENT(EventSystem);

namespace {

// Enabled event systems in the order they were enabled; the first is current.
std::vector<EventSystem*>& Enabled()
{
    static std::vector<EventSystem*> systems;
    return systems;
}

// Gives 0 when no runtime exists. consumedFrame_ starts at -1, so a system that has seen no press
// does not report one as consumed at frame 0.
long long FrameNow() { return SceneRuntime::Current() ? SceneRuntime::Current()->time().frameCount : 0; }

// The running game's input for this frame.
InputState& In() { return SceneRuntime::Current()->input(); }

} // namespace

void EventSystem::Describe(FieldTable<EventSystem>&) {}

EventSystem* EventSystem::current()
{
    const auto& systems = Enabled();
    return systems.empty() ? nullptr : systems.front();
}

void EventSystem::OnEnable()
{
    Enabled().push_back(this);
    hook_ = SceneRuntime::Current()->AddPhaseHook(FramePhase::Input, [this] {
        if (current() == this) Process();
    });
}

void EventSystem::OnDisable()
{
    auto& systems = Enabled();
    // Leaving the list first makes the next enabled system current before the callbacks below run.
    // A held button is let go without a click, and the selection stays as it is.
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
    hook_.Reset();
    SetHovered(nullptr);
    if (Button* b = pressed_.Get()) b->SetPressed(false);
    pressed_ = Handle<Button>();
    pressing_ = false;
}

Graphic* EventSystem::RaycastTop(Vector2 point)
{
    const std::vector<Canvas*> canvases = UiTree::DrawnCanvases(*SceneRuntime::Current());
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        // A copy, so the iterators stay valid even if the canvas's cached list is refilled during
        // the walk. It is read backwards because the last graphic drawn lies on top.
        const std::vector<Graphic*> graphics = UiTree::GraphicsOf(**c);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->IsHit(point)) return *g;
    }
    return nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 point)
{
    std::vector<Graphic*> hits;
    const std::vector<Canvas*> canvases = UiTree::DrawnCanvases(*SceneRuntime::Current());
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const std::vector<Graphic*> graphics = UiTree::GraphicsOf(**c);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->IsHit(point)) hits.push_back(*g);
    }
    return hits;
}

void EventSystem::SetSelectedGameObject(GameObject* object)
{
    GameObject* was = selected_.Get();
    // Stored before the callbacks, so code run by OnDeselect already sees the new selection.
    selected_ = Handle<GameObject>(object);
    if (was == object) return;
    if (was)
        if (InputField* field = was->GetComponent<InputField>()) field->OnDeselect();
    // OnDeselect may itself have changed the selection. The check keeps a field that has already
    // lost it from taking the keyboard.
    if (object && selected_.Get() == object)
        if (InputField* field = object->GetComponent<InputField>()) field->OnSelect();
}

bool EventSystem::IsPointerOverGameObject() const
{
    const Vector3 mouse = In().mousePosition();
    if (RaycastTop({mouse.x, mouse.y})) return true;
    for (int i = 0; i < In().touchCount(); ++i)
        if (RaycastTop(In().GetTouch(i).position)) return true;
    return false;
}

bool EventSystem::PressConsumedThisFrame() const { return consumedFrame_ == FrameNow(); }

void EventSystem::Process()
{
    // Presses go first because a click can change buttons or the scene, and the hover then
    // reflects the result in the same frame.
    ProcessPress();
    UpdateHover();
}

void EventSystem::UpdateHover()
{
    Button* over = nullptr;
    SceneRuntime* runtime = SceneRuntime::Current();
    // Without any button in play there is nothing to light up, and no need to look.
    if (!In().touchSupported() && !runtime->lists().Of<Button>().empty()) {
        const Vector3 p = In().mousePosition();
        // A still pointer over scenes whose objects stayed as they were is over the same graphic;
        // only whether its button can be used is asked again.
        const Vector2 at(p.x, p.y);
        // The hit is remembered even when it is null, so a still pointer over empty space costs no
        // new raycast either.
        if (!hoverLooked_ || at != hoverPointer_ || runtime->structureVersion() != hoverStructure_) {
            hoverLooked_ = true;
            hoverPointer_ = at;
            hoverStructure_ = runtime->structureVersion();
            hoverHit_ = Handle<Graphic>(const_cast<Graphic*>(RaycastTop(at)));
        }
        if (const Graphic* hit = hoverHit_.Get()) {
            Button* button = hit->gameObject()->GetComponentInParent<Button>();
            // Only the nearest button counts. If it cannot be used nothing is highlighted, even
            // when another button sits further up.
            if (button && button->IsInteractable()) over = button;
        }
    } else {
        hoverLooked_ = false;
    }
    SetHovered(over);
}

void EventSystem::SetHovered(Button* button)
{
    Button* was = hovered_.Get();
    if (was == button) return;
    // The old button goes dark before the new one lights up, so this system never has two
    // highlighted at once.
    if (was) was->SetHighlighted(false);
    hovered_ = Handle<Button>(button);
    if (button) button->SetHighlighted(true);
}

void EventSystem::ProcessPress()
{
    // While a press is held, new presses and touches are ignored. When several touches begin in
    // one frame, the first in the list is taken.
    if (!pressing_) {
        if (In().GetMouseButtonDown(0)) {
            pressPointer_ = -1;
            const Vector3 p = In().mousePosition();
            BeginPress({p.x, p.y});
        } else {
            for (int i = 0; i < In().touchCount(); ++i) {
                const Touch t = In().GetTouch(i);
                if (t.phase != TouchPhase::Began) continue;
                pressPointer_ = t.fingerId;
                BeginPress(t.position);
                break;
            }
        }
    }
    // A press that has just begun falls through to here, so a mouse button pressed and already up
    // again in the same frame still ends, and can click, in that frame.
    if (!pressing_) return;
    // Negative means the mouse, which relies on finger ids being zero or more.
    if (pressPointer_ < 0) {
        if (!In().GetMouseButton(0)) {
            const Vector3 p = In().mousePosition();
            EndPress({p.x, p.y});
        }
        return;
    }
    bool live = false;
    for (int i = 0; i < In().touchCount(); ++i) {
        const Touch t = In().GetTouch(i);
        if (t.fingerId != pressPointer_) continue;
        live = true;
        if (t.phase == TouchPhase::Ended) EndPress(t.position);
        // A cancelled touch lets go without clicking.
        else if (t.phase == TouchPhase::Canceled) EndPress({-1e9f, -1e9f});
    }
    // The finger vanished without an Ended or Canceled phase. It is let go at the same far-off
    // point as a cancelled touch; otherwise the press would stay held and block later ones.
    if (!live) EndPress({-1e9f, -1e9f});
}

void EventSystem::BeginPress(Vector2 point)
{
    // Set even when nothing is hit, so the pointer is followed to its release and no second press
    // starts meanwhile.
    pressing_ = true;
    Graphic* hit = RaycastTop(point);
    if (!hit) {
        SetSelectedGameObject(nullptr);
        return;
    }
    // Recorded for any graphic hit, including plain images and buttons that cannot be used.
    consumedFrame_ = FrameNow();
    Button* button = hit->gameObject()->GetComponentInParent<Button>();
    if (button && !button->IsInteractable()) button = nullptr;
    pressed_ = Handle<Button>(button);
    InputField* field = button ? nullptr : hit->gameObject()->GetComponentInParent<InputField>();
    if (field && !field->IsInteractable()) field = nullptr;
    // Selection goes to the usable button, else the usable field, else the hit object itself. It
    // comes before SetPressed, so a text field gives up the keyboard before the button shows as
    // held.
    SetSelectedGameObject(button ? button->gameObject() : field ? field->gameObject() : hit->gameObject());
    if (button) button->SetPressed(true);
}

void EventSystem::EndPress(Vector2 point)
{
    pressing_ = false;
    Button* button = pressed_.Get();
    // Cleared before Click, whose list may run code that disables this system; OnDisable then
    // finds no press left to undo.
    pressed_ = Handle<Button>();
    if (!button) return;
    button->SetPressed(false);
    const Graphic* hit = RaycastTop(point);
    // The buttons are compared, not the graphics, so pressing a button's background and releasing
    // on its label still clicks. Click checks again that the button can be used.
    if (hit && hit->gameObject()->GetComponentInParent<Button>() == button) button->Click();
}
