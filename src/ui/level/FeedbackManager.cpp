#include "ui/level/FeedbackManager.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

HUSH_REGISTER_COMPONENT(FeedbackManager);

void FeedbackManager::Describe(FieldTable<FeedbackManager>&) {}

void FeedbackManager::DeactivateAll()
{
    formOpen = false;
    gameObject()->SetActive(false);
}

void FeedbackManager::SetButtonAlpha(float alpha)
{
    GameObject* button = gameObject()->FindChild("FeedbackButton");
    if (Image* image = button ? button->GetComponent<Image>() : nullptr) image->color.a = alpha;
}

void FeedbackManager::HideFeedbackButtonForVideo() { SetButtonAlpha(0.0f); }

void FeedbackManager::ShowFeedbackButtonAfterVideo() { SetButtonAlpha(1.0f); }
