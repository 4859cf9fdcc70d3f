/*
 * Finds the button and the form on demand, keeps them in handles, and passes open and close
 * requests on to the form. Placement and visibility are separate: the settings callbacks move the
 * button, while video recording changes alpha values and leaves the button active. A missing
 * button or form is tolerated, and the calls then change nothing.
 */
#include "ui/level/FeedbackManager.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/level/FeedbackForm.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(FeedbackManager);

void FeedbackManager::Describe(FieldTable<FeedbackManager>& t)
{
    t.Field("fontSize", &FeedbackManager::fontSize);
    t.Field("marginX", &FeedbackManager::marginX, ContentRanges::kInterfaceSize);
    t.Field("marginBottom", &FeedbackManager::marginBottom, ContentRanges::kInterfaceSize);
    t.Method("FeedbackFormShow", &FeedbackManager::FeedbackFormShow);
    t.Method("FeedbackFormHide", &FeedbackManager::FeedbackFormHide);
}

GameObject* FeedbackManager::Button()
{
    if (!button_) button_ = gameObject()->FindChild("FeedbackButton");
    return button_.Get();
}

FeedbackForm* FeedbackManager::FeedbackForm()
{
    // The method's name hides the class name in here, hence the leading ::. An empty handle is
    // looked up again on the next call.
    if (!form_) form_ = GetComponent<::FeedbackForm>();
    return form_.Get();
}

bool FeedbackManager::IsFormOpen()
{
    ::FeedbackForm* form = FeedbackForm();
    return form && form->IsOpen();
}

// The form's root goes inactive in the hierarchy as well, so IsFormOpen turns false, but the
// root's own flag stays and onClosed is not called.
void FeedbackManager::DeactivateAll() { gameObject()->SetActive(false); }

void FeedbackManager::FeedbackFormShow()
{
    Debug::Log(TypeName() + " FeedbackFormShow" + SceneManager::GetActiveScene().name());
    if (::FeedbackForm* form = FeedbackForm()) form->Show();
}

void FeedbackManager::FeedbackFormHide()
{
    if (::FeedbackForm* form = FeedbackForm()) form->Hide();
}

void FeedbackManager::UpdateSettings()
{
    GameObject* button = Button();
    if (!button || !button->activeInHierarchy()) return;
    if (Text* text = button->GetComponentInChildren<Text>()) text->fontSize = fontSize;
    RectTransform* rect = button->GetComponent<RectTransform>();
    RectTransform* own = GetComponent<RectTransform>();
    if (!rect) return;
    // The safe area's left inset stands for the right one too.
    const float inset = own ? own->ScreenToLocalVector(Vector2(Screen::safeArea().x, 0.0f)).x : Screen::safeArea().x;
    // The larger value wins: with marginX 40, an inset of 59 gives 59 and an inset of 0 gives 40.
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, std::max(marginX, inset), rect->sizeDelta.x);
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, marginBottom, rect->sizeDelta.y);
}

void FeedbackManager::SetButtonAlpha(float alpha)
{
    GameObject* button = Button();
    if (!button) return;
    if (Image* image = button->GetComponent<Image>()) image->color.a = alpha;
    // Inactive children are included, so a text that is switched off now has the right alpha when
    // it comes back.
    if (Text* text = button->GetComponentInChildren<Text>(true)) text->color.a = alpha;
}

void FeedbackManager::HideFeedbackButtonForVideo() { SetButtonAlpha(0.0f); }

void FeedbackManager::ShowFeedbackButtonAfterVideo()
{
    Debug::Log("ShowFeedbackButtonAfterVideo " + (Button() ? Button()->name() : std::string("null")));
    SetButtonAlpha(1.0f);
}
