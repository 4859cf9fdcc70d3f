/*
 * Runs the show and hide cycle of the item view and its layout. ShowScreen switches the parts on,
 * fills them and starts the fades; StartHideAnimation fades them out, and the end of the first
 * fade calls HideAnimationDone, which switches the parts off. The hidingInProgress flag and the
 * background's active state together tell callers whether the screen is up, coming or leaving.
 * Layout works from the texts held at that moment, so it stacks by their current heights.
 */
#include "ui/level/ItemScreen.h"

#include "core/fade/FadeTool.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/GameError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

HUSH_REGISTER_COMPONENT(ItemScreen);

using Edge = RectTransform::Edge;

namespace {

// The height the text's current string needs at its rectangle's width; a failed measurement is
// logged and counts as 0.
float PreferredHeight(const Text& text, const Component& owner)
{
    // Catching here lets the layout go on: a headline that cannot be measured gets height 0 and
    // the body moves up by that much.
    try {
        return text.GetPreferredHeight(RectTransform::CanvasRectOf(*text.gameObject()).width);
    } catch (const std::exception& e) {
        Console::LogError("UI", "ItemScreen " + owner.gameObject()->Path() + ": text height not measured: " + e.what());
        return 0.0f;
    }
}

RectTransform* RectOf(const Component* part, const char* name)
{
    // A null part and a part without a RectTransform end in the same error, which names the part
    // so that the log line of UpdateDeviceUISettings tells which one is at fault.
    RectTransform* rect = part ? part->GetComponent<RectTransform>() : nullptr;
    if (!rect) throw GameError(std::string("the part ") + name + " needs a RectTransform", ErrorCode::NotFound);
    return rect;
}

std::string FailureMessage(const ItemScreenContent* content)
{
    return content ? "ItemScreen " + content->headlineText + " sprite " + content->sprite.name() : "ItemScreen content is null";
}

} // namespace

void ItemScreen::Describe(FieldTable<ItemScreen>& t)
{
    t.Field("fadeDuration", &ItemScreen::fadeDuration, ContentRanges::kSeconds);
    t.Method("StartHideAnimation", &ItemScreen::StartHideAnimation);
    t.Method("HideAnimationDone", &ItemScreen::HideAnimationDone);
}

void ItemScreen::FindParts()
{
    // The flag is set before the lookups, so the search runs once even when a part is missing. The
    // other methods call this too and therefore work before Awake has run.
    if (partsFound_) return;
    partsFound_ = true;
    bgImage = gameObject()->FindChild("Background");
    if (GameObject* object = gameObject()->FindChild("ItemImage")) image = object->GetComponent<Image>();
    if (GameObject* object = gameObject()->FindChild("HeadlineText")) headlineText = object->GetComponent<Text>();
    if (GameObject* object = gameObject()->FindChild("BodyText")) bodyText = object->GetComponent<Text>();
}

void ItemScreen::Awake()
{
    FindParts();
    // The true argument includes tools on inactive objects, so parts that content left off start
    // at minimum alpha too.
    for (FadeTool* tool : gameObject()->GetComponentsInChildren<FadeTool>(true)) tool->SetToMinAlpha();
    // Hidden from the start, whatever content left on: a background left active would read as a
    // screen about to show and keep every dialogue line waiting.
    SetPartsActive(false);
}

void ItemScreen::SetPartsActive(bool active)
{
    if (bgImage) bgImage->SetActive(active);
    if (image) image->gameObject()->SetActive(active);
    if (headlineText) headlineText->gameObject()->SetActive(active);
    if (bodyText) bodyText->gameObject()->SetActive(active);
}

void ItemScreen::ShowScreen(const ItemScreenContent* content)
{
    try {
        if (!content) throw GameError("no content to show", ErrorCode::NotFound);
        ShowSteps(*content);
    } catch (const GameError& e) {
        // The original failure travels along as the cause, and the message adds which object was
        // being shown.
        throw GameError(FailureMessage(content), e);
    } catch (const std::exception& e) {
        throw GameError(FailureMessage(content), e);
    }
}

void ItemScreen::ShowSteps(const ItemScreenContent& content)
{
    FindParts();
    if (!bgImage || !image || !headlineText || !bodyText)
        throw GameError("the screen needs its Background, ItemImage, HeadlineText and BodyText", ErrorCode::NotFound);
    // The parts must be on before the fade loop below, which asks for active tools only; otherwise
    // their fades would not start.
    SetPartsActive(true);
    image->sprite = content.sprite;
    // An empty headline keeps both old texts, even when the content carries a body text.
    if (!content.headlineText.empty()) {
        headlineText->text = content.headlineText;
        bodyText->text = content.bodyText;
    }
    if (AudioSource* sound = GetComponent<AudioSource>()) sound->Play();
    for (FadeTool* tool : gameObject()->GetComponentsInChildren<FadeTool>(false)) {
        tool->SetFadeParameters(0.0f, 1.0f, fadeDuration);
        tool->StartFadeIn(false, {}, fadeDuration);
    }
    hidingInProgress = false;
}

void ItemScreen::StartHideAnimation()
{
    // Set before the event is raised, so a handler that asks already finds WillBeShown false and
    // IsHidingInProgress true.
    hidingInProgress = true;
    onItemScreenStartHide.Raise();
    // One callback is enough because the fades share one duration: with four ready tools the first
    // ends the hide and the other three get an empty callback.
    bool callbackGiven = false;
    for (FadeTool* tool : gameObject()->GetComponentsInChildren<FadeTool>(false)) {
        if (!tool->IsReadyToFadeOut()) continue;
        tool->SetFadeParameters(0.0f, 1.0f, fadeDuration);
        if (callbackGiven) {
            tool->StartFadeOut({}, fadeDuration);
            continue;
        }
        callbackGiven = true;
        // The fade may finish after the screen is gone; the handle then tests false and the
        // callback does nothing.
        Handle<ItemScreen> self = this;
        tool->StartFadeOut(
            [self] {
                if (self) self->HideAnimationDone();
            },
            fadeDuration);
    }
    if (!callbackGiven) HideAnimationDone();
}

void ItemScreen::HideAnimationDone()
{
    FindParts();
    hidingInProgress = false;
    SetPartsActive(false);
}

bool ItemScreen::ScreenVisible()
{
    FindParts();
    // Early in a fade in the picture's alpha is still 0.1 or less, so this is false while
    // WillBeShown is already true. Code that must wait for the screen has to ask both.
    return bgImage && bgImage->activeInHierarchy() && image && image->color.a > 0.1f;
}

bool ItemScreen::WillBeShown() const { return bgImage && bgImage->activeInHierarchy() && !hidingInProgress; }

void ItemScreen::UpdateDeviceUISettings(IngameUISettings* settings)
{
    try {
        if (!settings) throw GameError("no layout preset");
        Layout(*settings);
    } catch (const std::exception& e) {
        Console::LogError("UI", "ItemScreen " + gameObject()->Path() + ": layout failed: " + e.what());
    }
}

void ItemScreen::Layout(IngameUISettings& settings)
{
    FindParts();
    RectTransform* picture = RectOf(image.Get(), "ItemImage");
    RectTransform* headline = RectOf(headlineText.Get(), "HeadlineText");
    RectTransform* body = RectOf(bodyText.Get(), "BodyText");

    picture->SetInsetAndSizeFromParentEdge(Edge::Top, settings.itemTopToImage, settings.itemImageSize.y);
    picture->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, settings.itemImageSize.x);
    headlineText->fontSize = settings.itemHeadlineFontSize;
    bodyText->fontSize = settings.itemDescriptionFontSize;

    // With top 20, picture height 200 and gap 10 the headline starts at 230; a headline 40 high
    // and a gap of 8 put the body at 278.
    float y = settings.itemTopToImage + settings.itemImageSize.y + settings.itemImageToheadline;
    const float headlineHeight = PreferredHeight(*headlineText, *this);
    headline->SetInsetAndSizeFromParentEdge(Edge::Top, y, headlineHeight);
    y += headlineHeight + settings.itemHeadlineToDescription;
    // The width comes before the measurement below, since the body's height depends on where its
    // lines wrap.
    body->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, settings.descriptionWidth);
    body->SetInsetAndSizeFromParentEdge(Edge::Top, y, PreferredHeight(*bodyText, *this));
}
