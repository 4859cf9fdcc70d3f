/*
 * Fills a button's label once, at start, from its text tag; without a menu script above, a text
 * manager or a text below, the label keeps what it had.
 */
#include "ui/menus/MenuButton.h"

#include "core/text/TextManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/menus/MenuScript.h"

HUSH_REGISTER_COMPONENT(MenuButton);

void MenuButton::Start()
{
    MenuScript* menu = gameObject()->GetComponentInParent<MenuScript>(true);
    ::TextManager* texts = menu ? menu->Texts() : nullptr;
    Text* text = gameObject()->GetComponentInChildren<Text>(true);
    if (texts && text) text->text = texts->SimpleTextFromTag(textTag);
}

void MenuButton::Describe(FieldTable<MenuButton>& t) { t.Field("textTag", &MenuButton::textTag); }
