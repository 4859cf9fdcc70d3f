/*
 * Fetches one line of text at start and hands it to the level interface both when the trigger
 * starts and when the heroine stops. The text manager and the interface come from the current
 * level context; without one, no text is fetched, shown or hidden.
 */
#include "items/scene/TextTrigger.h"

#include "core/level/LevelContext.h"
#include "core/level/LevelSeams.h"
#include "core/text/TextManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "ui/level/LevelUIManager.h"

HUSH_REGISTER_COMPONENT(TextTrigger);

namespace {
LevelUIManager* Interface()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Interface<LevelUIManager>() : nullptr;
}
} // namespace

void TextTrigger::Describe(FieldTable<TextTrigger>& t)
{
    t.Base<TriggerScript>();
    t.Field("textTag", &TextTrigger::textTag);
    t.Field("showOneTime", &TextTrigger::showOneTime);
    t.Field("dialoghead", &TextTrigger::dialoghead);
}

void TextTrigger::Start()
{
    LevelContext* context = LevelContext::Current();
    // A textTag changed after this lookup does not alter the line shown.
    if (TextManager* texts = context ? context->Level<TextManager>() : nullptr)
        dialogText = texts->ItemActionTextFromTag(textTag).dialogText.value_or("");
}

void TextTrigger::StartTrigger()
{
    TriggerScript::StartTrigger();
    ShowText();
}

void TextTrigger::ShowText()
{
    if (LevelUIManager* ui = Interface()) ui->ShowDialogWhenReady(dialogText, DialogButtonType::Cancel, dialoghead);
}

void TextTrigger::TapOnLayer()
{
    if (LevelUIManager* ui = Interface()) ui->HideDialog();
}

void TextTrigger::PrepareForRestart()
{
    TriggerScript::PrepareForRestart();
    // An object that is already switched off is not removed again.
    if (showOneTime && gameObject()->activeSelf()) RemoveTrigger();
}
