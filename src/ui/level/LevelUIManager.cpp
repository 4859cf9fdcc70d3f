#include "ui/level/LevelUIManager.h"

#include "core/level/LevelManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(LevelUIManager);

void LevelUIManager::Describe(FieldTable<LevelUIManager>&) {}

::GameCover* LevelUIManager::GameCover()
{
    if (!gameCover_) gameCover_ = gameObject()->GetComponentInChildren<::GameCover>(false);
    return gameCover_.Get();
}

::LevelManager* LevelUIManager::LevelManager()
{
    if (!levelManager_)
        if (Engine* engine = Engine::Current()) levelManager_ = engine->FindFirst<::LevelManager>(ObjectQuery{.tag = "MainGameObject"});
    return levelManager_.Get();
}

bool LevelUIManager::HandleUserTapped(UserInput*)
{
    if (feedbackFormVisible) return true;
    if (DialogIsHidden()) return false;
    return true;
}

void LevelUIManager::FeedbackFormOpened()
{
    Debug::Log("FeedbackFormOpened");
    feedbackFormVisible = true;
}

void LevelUIManager::FeedbackFormClosed()
{
    feedbackFormVisible = false;
    Debug::Log("FeedbackFormClosed");
}
