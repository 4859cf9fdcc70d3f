/*
 * Runs the bar as a fixed set of slot buttons below "ButtonHolder": a slot is taken while its own
 * object is on and free while it is off, and its holder component names the object shown. Objects
 * take the first free slot and leave without the others moving up. A click moves the single mark,
 * kept in marked_ and drawn by one shared outline, and then tells listeners through an event.
 * Fades change only how the bar looks; which slots count is decided by the active switches.
 */
#include "items/inventory/InventoryUI.h"

#include "core/fade/FadeTool.h"
#include "core/shared/Shared.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Screen.h"
#include "platform/graphics/Camera.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_COMPONENT(InventoryUI);

using Edge = RectTransform::Edge;

void InventoryUI::Describe(FieldTable<InventoryUI>& t)
{
    t.Field("buttonOutline", &InventoryUI::buttonOutline);
    t.Field("buttonClickedAudio", &InventoryUI::buttonClickedAudio);
    t.Method("ButtonClicked", &InventoryUI::ButtonClicked);
}

GameObject* InventoryUI::Background() { return gameObject()->FindChild("Background"); }
GameObject* InventoryUI::Holder() { return gameObject()->FindChild("ButtonHolder"); }

// Looked up once, inactive buttons included, because free slots are switched off. The flag is set
// before the search, so a missing holder leaves the list empty for good and buttons added later
// are not picked up.
const std::vector<Handle<Button>>& InventoryUI::Buttons()
{
    if (!buttonsFound_) {
        buttonsFound_ = true;
        if (GameObject* holder = Holder())
            for (Button* b : holder->GetComponentsInChildren<Button>(true)) buttons_.push_back(b);
    }
    return buttons_;
}

FadeTool* InventoryUI::FadeOf(GameObject* o) { return o ? o->GetComponent<FadeTool>() : nullptr; }

// A fade-in still under way counts as visible, so the bar is taken as shown from the moment it
// starts to appear.
bool InventoryUI::FadedInOrFading(GameObject* o)
{
    FadeTool* fade = FadeOf(o);
    return fade && (fade->IsFadedIn() || fade->FadeInProgress());
}

void InventoryUI::MakeVisible()
{
    if (GameObject* background = Background()) background->SetActive(true);
}

// Parts that are inactive in the hierarchy are skipped, so a background that is off needs
// MakeVisible first.
void InventoryUI::FadeIn()
{
    if (FadeTool* fade = FadeOf(Background()); fade && fade->gameObject()->activeInHierarchy()) fade->StartFadeIn(kFadeTime);
    if (GameObject* holder = Holder(); holder && holder->activeInHierarchy())
        Shared::FadeInChildrenWithFadeTool(&holder->transform(), kFadeTime, 0.0f, 1.0f);
}

// The slots stay on, so their objects keep their places and ButtonOf still finds them while the
// bar is faded out.
void InventoryUI::FadeOut()
{
    if (FadeTool* fade = FadeOf(Background()); fade && fade->gameObject()->activeInHierarchy()) fade->StartFadeOut({}, kFadeTime);
    if (GameObject* holder = Holder(); holder && holder->activeInHierarchy())
        Shared::FadeOutChildrenWithFadeTool(&holder->transform(), kFadeTime, 0.0f, 1.0f);
}

// The holders keep naming their last objects; that does no harm to lookups, as ButtonOf and
// ShownObjects read only slots that are on.
void InventoryUI::HideAll()
{
    for (const Handle<Button>& b : Buttons())
        if (Button* button = b.Get()) {
            UnmarkButton(button);
            button->gameObject()->SetActive(false);
        }
    if (GameObject* background = Background()) background->SetActive(false);
}

// With slots 0 and 2 taken, the object goes into slot 1. When all slots are taken, no slot
// changes.
void InventoryUI::ShowObjectInInventory(InventoryObject* obj, bool inventoryActive)
{
    if (!obj) return;
    for (const Handle<Button>& b : Buttons()) {
        Button* button = b.Get();
        // Asks for the slot's own switch, since a taken slot must not look free just because a
        // parent is off.
        if (!button || button->gameObject()->activeSelf()) continue;
        GameObject* slot = button->gameObject();
        if (Image* image = slot->GetComponent<Image>()) image->sprite = obj->screenSprite;
        slot->SetActive(true);
        if (auto* holder = slot->GetComponent<InventoryObjectHolder>()) holder->SetInventoryObject(obj);
        FadeTool* fade = FadeOf(slot);
        PlayShowTweens(slot, inventoryActive);
        // In an inactive bar the new slot starts at its lowest alpha, to appear with the next
        // FadeIn; in an active one it shows at once and answers clicks.
        if (!inventoryActive) {
            if (fade) fade->SetToMinAlpha();
        } else {
            if (fade) fade->SetToMaxAlpha();
            button->interactable = true;
        }
        break;
    }
    // Counts only slots active in the hierarchy, so the background is left alone while the bar's
    // own object is off.
    if (NumberVisibleButtons() == 0) return;
    MakeVisible();
    if (!inventoryActive)
        if (FadeTool* fade = FadeOf(Background())) fade->SetToMinAlpha();
}

void InventoryUI::PlayShowTweens(GameObject* slot, bool completeAtOnce)
{
    for (TweenAnimation* tween : slot->GetComponents<TweenAnimation>()) {
        // This tween belongs to the selection mark and is started by SelectButton, so showing a
        // slot must not play it.
        if (tween->id == kSelectedTween) continue;
        tween->Play();
        if (completeAtOnce) tween->Complete();
    }
}

void InventoryUI::RemoveObject(InventoryObject* obj)
{
    if (Button* button = ButtonOf(obj)) {
        // The slot goes off before it is unmarked: the outline below it is then inactive in the
        // hierarchy, and UnmarkButton parks it directly instead of starting a fade.
        button->gameObject()->SetActive(false);
        UnmarkButton(button);
    }
    if (NumberVisibleButtons() == 0)
        if (GameObject* background = Background()) background->SetActive(false);
}

// Free slots are passed over; ShowObjectInInventory makes a slot clickable when it fills it in an
// active bar.
void InventoryUI::MakeButtonsInteractive(bool interactive)
{
    for (const Handle<Button>& b : Buttons())
        if (Button* button = b.Get(); button && button->gameObject()->activeSelf()) button->interactable = interactive;
}

Button* InventoryUI::ButtonOf(InventoryObject* obj)
{
    if (!obj) return nullptr;
    for (const Handle<Button>& b : Buttons()) {
        Button* button = b.Get();
        // A freed slot still names its old object in the holder, so without this check a removed
        // object would seem to be in the bar.
        if (!button || !button->gameObject()->activeSelf()) continue;
        auto* holder = button->gameObject()->GetComponent<InventoryObjectHolder>();
        if (holder && holder->InventoryObject() == obj) return button;
    }
    return nullptr;
}

// With A selected, a click on B unmarks A, marks B and raises B; a second click on A unmarks it
// and raises null. The mark moves before the event, so listeners find the bar up to date.
void InventoryUI::ButtonClicked(InventoryObjectHolder* holder)
{
    InventoryObject* clicked = holder ? holder->InventoryObject() : nullptr;
    InventoryHandler* inventory = InventoryHandler::Find();
    // The handler's selection decides; the bar's own mark stands in when there is no handler.
    InventoryObject* selected = inventory ? inventory->SelectedObject() : marked_.Get();
    if (selected) UnselectButton(selected);
    if (clicked != selected) {
        SelectButton(clicked);
        onInventoryButtonClicked.Raise(clicked);
    } else {
        onInventoryButtonClicked.Raise(nullptr);
    }
    if (::AudioSource* audio = buttonClickedAudio.Get()) audio->Play();
}

void InventoryUI::SelectButton(InventoryObject* obj)
{
    Button* button = ButtonOf(obj);
    if (!button) return;
    // Set before the outline moves, because an outline fade still running from the previous slot
    // checks this mark at its end and would otherwise park the outline.
    marked_ = obj;
    TweenAnimation::RestartOn(button->gameObject(), kSelectedTween);
    GameObject* outline = buttonOutline.Get();
    if (!outline) return;
    outline->SetParent(button->gameObject(), false);
    outline->SetActive(true);
    if (FadeTool* fade = FadeOf(outline)) fade->StartFadeIn(kFadeTime);
}

void InventoryUI::UnselectButton(InventoryObject* obj)
{
    if (Button* button = ButtonOf(obj)) UnmarkButton(button);
    else if (obj && marked_ == obj) {
        marked_.Reset();
        ParkOutline();
    }
}

// Taking the outline back under the bar frees it from the slot it was marking.
void InventoryUI::ParkOutline()
{
    GameObject* outline = buttonOutline.Get();
    if (!outline) return;
    outline->SetParent(gameObject(), false);
    outline->SetActive(false);
}

// The tweens of the given slot are rewound whether or not it is marked, but the mark and the
// outline change only when the slot holds the marked object.
void InventoryUI::UnmarkButton(Button* button)
{
    if (button)
        for (TweenAnimation* tween : button->gameObject()->GetComponents<TweenAnimation>()) {
            tween->Pause();
            tween->Rewind();
        }
    auto* holder = button ? button->gameObject()->GetComponent<InventoryObjectHolder>() : nullptr;
    if (!holder || !marked_ || holder->InventoryObject() != marked_.Get()) return;
    // Has to be cleared before the fade starts, as the callback parks the outline only when
    // nothing is marked.
    marked_.Reset();
    GameObject* outline = buttonOutline.Get();
    if (!outline) return;
    FadeTool* fade = FadeOf(outline);
    // Only an outline that can be seen is faded; one that is inactive, has no fade or is already
    // at alpha 0 is parked at once.
    if (fade && outline->activeInHierarchy() && fade->GetCurrentAlpha() > 0.0f) {
        // The fade may outlast the bar, so the callback holds a handle it can test rather than a
        // bare pointer.
        Handle<InventoryUI> self(this);
        fade->StartFadeOut(
            [self] {
                // A new mark in the meantime keeps the outline where it is.
                if (self && !self->marked_) self->ParkOutline();
            },
            kFadeTime);
        return;
    }
    ParkOutline();
}

// The first taken slot speaks for all of them, since they fade together. A bar without taken slots
// is not visible, even with its background shown.
bool InventoryUI::IsVisible()
{
    if (!FadedInOrFading(Background())) return false;
    for (const Handle<Button>& b : Buttons())
        if (Button* button = b.Get(); button && button->gameObject()->activeSelf()) return FadedInOrFading(button->gameObject());
    return false;
}

int InventoryUI::NumberVisibleButtons()
{
    int n = 0;
    for (const Handle<Button>& b : Buttons())
        if (Button* button = b.Get(); button && button->gameObject()->activeInHierarchy()) ++n;
    return n;
}

int InventoryUI::CanContainNumObjects() { return static_cast<int>(Buttons().size()); }

// Gives one entry per slot, null for a free one, so positions match Slot: with the middle of three
// slots free, the result is A, null, B.
std::vector<InventoryObject*> InventoryUI::ShownObjects()
{
    std::vector<InventoryObject*> out;
    for (const Handle<Button>& b : Buttons()) {
        Button* button = b.Get();
        auto* holder = button && button->gameObject()->activeSelf() ? button->gameObject()->GetComponent<InventoryObjectHolder>() : nullptr;
        out.push_back(holder ? holder->InventoryObject() : nullptr);
    }
    return out;
}

// The range is tested before the cast, so -1 gives null instead of turning into a huge index.
Button* InventoryUI::Slot(int n)
{
    const std::vector<Handle<Button>>& all = Buttons();
    return n >= 0 && n < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(n)].Get() : nullptr;
}

// Projects the background's top and bottom edges into the world at the same x and takes the
// distance in y. Without a background or main camera the height is 0.
float InventoryUI::InventoryHeightWorld()
{
    GameObject* background = Background();
    Camera* camera = Camera::main();
    if (!background || !camera) return 0.0f;
    const Rect r = RectTransform::CanvasToScreenRect(RectTransform::CanvasOf(*background), RectTransform::CanvasRectOf(*background));
    const Vector3 top = camera->ScreenToWorldPoint({r.x, r.yMax(), 0.0f});
    const Vector3 bottom = camera->ScreenToWorldPoint({r.x, r.y, 0.0f});
    return std::fabs(top.y - bottom.y);
}

void InventoryUI::PrintInventory()
{
    for (const Handle<Button>& b : Buttons()) {
        Button* button = b.Get();
        if (!button || !button->gameObject()->activeSelf()) continue;
        Image* image = button->gameObject()->GetComponent<Image>();
        const std::string picture = image && !image->sprite.path().empty() ? image->sprite.path() : std::string("null");
        Console::Log("Inventory", "Image " + picture);
    }
}

bool InventoryUI::ContainsPoint(Vector2 screenPoint)
{
    GameObject* background = Background();
    if (!background || !background->activeInHierarchy()) return false;
    const Rect r = RectTransform::CanvasToScreenRect(RectTransform::CanvasOf(*background), RectTransform::CanvasRectOf(*background));
    // The left and lower bounds are inside, the right and upper ones outside: from x 0 to 100, 0
    // hits and 100 misses.
    return screenPoint.x >= r.x && screenPoint.x < r.xMax() && screenPoint.y >= r.y && screenPoint.y < r.yMax();
}

// Margins and slot sizes must be in place before UpdateSetUp, which reads both and takes the size
// from the first slot.
void InventoryUI::UpdateDeviceUISettings(IngameUISettings* settings)
{
    if (!settings) return;
    margins.Copy(settings->inventoryMargins);
    const float size = settings->inventoryButtonSize;
    auto sizeUp = [size](GameObject* o) {
        if (RectTransform* rect = o ? o->GetComponent<RectTransform>() : nullptr) rect->sizeDelta = {size, size};
    };
    for (const Handle<Button>& b : Buttons()) sizeUp(b ? b->gameObject() : nullptr);
    sizeUp(buttonOutline.Get());
    UpdateSetUp();
}

void InventoryUI::UpdateSetUp()
{
    GameObject* holderObject = Holder();
    GameObject* backgroundObject = Background();
    RectTransform* holder = holderObject ? holderObject->GetComponent<RectTransform>() : nullptr;
    RectTransform* background = backgroundObject ? backgroundObject->GetComponent<RectTransform>() : nullptr;
    RectTransform* own = GetComponent<RectTransform>();
    Button* first = Slot(0);
    RectTransform* firstRect = first ? first->GetComponent<RectTransform>() : nullptr;
    if (!holder || !background || !firstRect) return;
    const float s = firstRect->sizeDelta.x;
    // A negative bottom margin counts as 0, so the holder is not pushed below its parent's edge.
    const float bottom = margins.bottom > 0.0f ? margins.bottom : 0.0f;
    holder->SetInsetAndSizeFromParentEdge(Edge::Bottom, bottom, s);
    const float safeLeft = own ? own->ScreenToLocalVector({Screen::safeArea().x, 0.0f}).x : 0.0f;
    // The larger inset wins: with a left margin of 20 and a safe area starting at 44 in local
    // units, the holder starts at 44.
    holder->SetInsetAndSizeFromParentEdge(Edge::Left, std::max(margins.left, safeLeft), s);
    // The background spans both margins and the slot: bottom 10, slot 100 and top 20 give a height
    // of 130.
    background->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, bottom + s + margins.top);
}
