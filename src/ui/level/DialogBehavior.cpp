/*
 * Passes the end of a hide animation up the hierarchy, where a DialogBox takes precedence: an
 * ItemScreen is told only when no box is found.
 */
#include "ui/level/DialogBehavior.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "ui/level/DialogBox.h"
#include "ui/level/ItemScreen.h"

HUSH_REGISTER_COMPONENT(DialogBehavior);

void DialogBehavior::Describe(FieldTable<DialogBehavior>& t) { t.Method("OnStateExit", &DialogBehavior::OnStateExit); }

void DialogBehavior::OnStateExit()
{
    if (DialogBox* box = gameObject()->GetComponentInParent<DialogBox>(true)) {
        box->HideAnimationDone();
        return;
    }
    if (ItemScreen* screen = gameObject()->GetComponentInParent<ItemScreen>(true)) screen->HideAnimationDone();
}
