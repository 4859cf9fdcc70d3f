/*
 * Carries out the script commands that act on the running level: showing a line or an item screen,
 * finding where an icon or inventory slot is, and saving. No state is kept between calls; each
 * command looks up the level, the inventory or the engine afresh, so it follows whichever level is
 * current. Words from the script are checked before anything is shown. A false result tells the
 * script host that the command could not be carried out, and the output point is then left
 * untouched.
 */
#include "app/InterfaceScriptCommands.h"

#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSaveHandler.h"
#include "core/text/TextManager.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryUI.h"
#include "items/scene/SceneItem.h"
#include "items/scene/SceneItemIcon.h"
#include "platform/base/TextCompare.h"
#include "platform/content/AssetRef.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/level/ItemScreenContent.h"
#include "ui/level/LevelUIManager.h"

namespace {

constexpr const char* kFilter = "Script";

// Null while no level is current, so callers test the result before use.
LevelUIManager* Interface()
{
    LevelContext* level = LevelContext::Current();
    return level ? level->Interface<LevelUIManager>() : nullptr;
}

TextManager* Texts()
{
    LevelContext* level = LevelContext::Current();
    return level ? level->Level<TextManager>() : nullptr;
}

// A content picture, or none for "none" or no word; false for a path that is not a picture inside
// the content.
bool Picture(const std::vector<std::string>& words, std::size_t index, SpriteAsset& out)
{
    // The word is optional: out is not touched here, so the caller's freshly made, empty sprite
    // stands.
    if (index >= words.size() || EqualsIgnoreCase(words[index], "none")) return true;
    if (GameError e = out.Set(words[index])) {
        Console::LogWarning(kFilter, e.FullText());
        return false;
    }
    return true;
}

// Reads an optional button word, ignoring case; a missing one gives None, and an unknown one is
// logged and refused.
bool ButtonWord(const std::vector<std::string>& words, std::size_t index, DialogButtonType& out)
{
    out = DialogButtonType::None;
    if (index >= words.size()) return true;
    const std::string& word = words[index];
    if (EqualsIgnoreCase(word, "None")) out = DialogButtonType::None;
    else if (EqualsIgnoreCase(word, "Cancel")) out = DialogButtonType::Cancel;
    else if (EqualsIgnoreCase(word, "Continue")) out = DialogButtonType::Continue;
    else {
        Console::LogWarning(kFilter, "button must be None, Cancel or Continue, not '" + word + "'");
        return false;
    }
    return true;
}

} // namespace

bool ShowScriptLine(const std::string& tag, const std::vector<std::string>& words)
{
    LevelUIManager* ui = Interface();
    TextManager* texts = Texts();
    SpriteAsset head;
    DialogButtonType button = DialogButtonType::None;
    // The checks run left to right and stop at the first failure, so a bad picture is logged
    // without the button word being read. With the words "none" and "cancel" the line gets no head
    // and a Cancel button; with no words, no head and no button.
    if (!ui || !texts || !Picture(words, 0, head) || !ButtonWord(words, 1, button)) return false;
    ui->ShowDialogWhenReady(texts->SimpleTextFromTag(tag), button, head);
    return true;
}

bool ShowScriptItemScreen(const std::string& tag, const std::vector<std::string>& words)
{
    LevelUIManager* ui = Interface();
    TextManager* texts = Texts();
    ItemScreenContent content;
    if (!ui || !texts || !Picture(words, 0, content.sprite)) return false;
    const TextManager::ItemScreenText text = texts->PickUpTextFromTag(tag);
    // A text part the table does not give becomes an empty string.
    content.itemTypeText = text.itemTypeHeadline.value_or("");
    content.headlineText = text.itemScreenHeadline.value_or("");
    content.bodyText = text.itemScreenBody.value_or("");
    ui->ShowItemScreen(&content);
    return true;
}

bool ScriptIconWorldPoint(const std::string& name, Vector2& world)
{
    Engine* engine = Engine::Current();
    SceneItem* item = engine ? engine->FindFirst<SceneItem>(ObjectQuery{.name = name}) : nullptr;
    SceneItemIcon* icon = item ? item->Icon() : nullptr;
    // A hidden icon counts as not found, so a script cannot aim at something the player does not
    // see.
    if (!icon || !icon->IsVisible()) return false;
    world = icon->ImageCenter();
    return true;
}

bool ScriptSlotScreenPoint(int n, Vector2& screen)
{
    InventoryHandler* inventory = InventoryHandler::Find();
    InventoryUI* bar = inventory ? inventory->UI() : nullptr;
    Button* slot = bar ? bar->Slot(n) : nullptr;
    if (!slot || !slot->gameObject()->activeInHierarchy()) return false;
    const GameObject& o = *slot->gameObject();
    const Rect r = RectTransform::CanvasToScreenRect(RectTransform::CanvasOf(o), RectTransform::CanvasRectOf(o));
    // The slot's centre, with y flipped to count from the opposite screen edge, as the host's
    // WorldToScreen does. On a screen 1080 high, a rect at (100, 50) sized 80 by 60 gives (140,
    // 1000).
    screen = {r.x + r.width * 0.5f, static_cast<float>(Screen::height()) - (r.y + r.height * 0.5f)};
    return true;
}

bool SaveScriptLevel()
{
    LevelContext* level = LevelContext::Current();
    LevelManager* levelManager = level ? level->Level<LevelManager>() : nullptr;
    if (!levelManager) return false;
    // True means the save was asked for; its outcome is not looked at here.
    levelManager->LevelSave()->SaveLevelForTest();
    return true;
}
