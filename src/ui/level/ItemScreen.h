#pragma once

// The full-screen view of an inventory object that the heroine picked up or the player opened
// from the inventory: a background ("Background"), the object's picture ("ItemImage"), a headline
// ("HeadlineText") and a body text ("BodyText"), each faded by its FadeTool. It fades in with a
// sound and out on the next tap; dialogue lines wait while it is up. A child of the level
// interface; lives as long as its scene.
//
// Hidden (background off) -> ShowScreen -> hiding (hidingInProgress) -> HideAnimationDone -> hidden.
// A ShowScreen during a hide shows the screen again.

#include "core/level/LevelSeams.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/level/ItemScreenContent.h"
#include "ui/settings/IngameUISettings.h"

class GameObject;
class Image;
class Text;

class ItemScreen : public Behaviour, public ILevelItemScreen, public IUISettings<IngameUISettings> {
public:
    using ItemScreenHiddenDelegate = Event<>;

    // Raised whenever a hide starts (again on a second hide during the fade-out).
    ItemScreenHiddenDelegate onItemScreenStartHide;
    // Authored: seconds of the fade in and of the fade out.
    float fadeDuration = 0.2f;

    // The parts, looked up by name at creation (null when missing).
    Handle<GameObject> bgImage;
    Handle<Image> image;
    Handle<Text> headlineText;
    Handle<Text> bodyText;
    bool hidingInProgress = false;

    // Looks up the parts, sets every fade tool below to its minimum alpha and switches the parts
    // off: the screen starts hidden.
    void Awake() override;

    // Shows the object: parts on, the picture, the texts when the headline is not empty (else the
    // previous texts stay), the own sound, and every active fade tool below fades in. A failure is
    // raised again as a GameError "ItemScreen <headline> sprite <name>", or "ItemScreen content is
    // null" for no content, with the failure as its cause.
    void ShowScreen(const ItemScreenContent* content);
    // Starts the hide and raises onItemScreenStartHide; the parts that can fade fade out, and the
    // first one ends the hide. With nothing to fade the hide ends at once.
    void StartHideAnimation() override;
    // Ends a hide: the parts go off.
    void HideAnimationDone();

    // The background is active and the picture's alpha is above 0.1.
    bool ScreenVisible() override;
    // The background is active and no hide is in progress.
    bool WillBeShown() const;
    bool IsHidingInProgress() const { return hidingInProgress; }

    // Stacks picture, headline and body from the top by the preset; measures the texts shown now.
    // A failure is logged.
    void UpdateDeviceUISettings(IngameUISettings* settings) override;

    static void Describe(FieldTable<ItemScreen>& t);

private:
    void FindParts();
    void ShowSteps(const ItemScreenContent& content);
    void Layout(IngameUISettings& settings);
    void SetPartsActive(bool active);

    bool partsFound_ = false;
};
