#pragma once

// Every text the player reads, looked up by tag in semicolon-separated text tables. A TextManager
// sits on the persistent "GameManager" object, on each level scene's level-manager object and on
// menu scenes; each loads its own list of tables at creation into four dictionaries and answers
// lookups, with "Empty" for an unknown tag. Table format: one header line (skipped), then one
// entry per line cut at every ";" (no quoting); field 0 is the tag.

#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class TextManager : public Behaviour {
public:
    enum class TextType { SimpleTexts = 0, ActionTexts = 1, InventoryScreenTexts = 2, Categories = 3 };

    struct SceneText {
        TextAsset texts;
        TextType textType = TextType::SimpleTexts;
        static void Describe(FieldTable<SceneText>& t);
    };

    // A text that may be null (std::nullopt).
    using NullableText = std::optional<std::string>;

    struct ItemDialogText {
        NullableText actionText;
        NullableText dialogText;
        ItemDialogText() = default;
        ItemDialogText(NullableText a, NullableText d) : actionText(std::move(a)), dialogText(std::move(d)) {}
        void Print() const;
    };

    struct ItemScreenText {
        NullableText itemTypeHeadline;
        NullableText itemScreenHeadline;
        NullableText itemScreenBody;
        ItemScreenText() = default;
        ItemScreenText(NullableText ih, NullableText ib, NullableText at)
            : itemTypeHeadline(std::move(at)), itemScreenHeadline(std::move(ih)), itemScreenBody(std::move(ib))
        {
        }
        void Print() const;
    };

    std::vector<SceneText> texts;
    std::map<std::string, std::string> simpleTexts;
    std::map<std::string, ItemDialogText> itemActionTexts;
    std::map<std::string, ItemScreenText> pickUpTexts;
    std::map<std::string, std::vector<ItemDialogText>> categoryTexts;

    // Loads the tables (the defaults from "Texts/" when the list is empty, except in the scene "Menu").
    void Awake() override;

    // The simple text of key; "Empty" with two warnings when unknown.
    std::string SimpleTextFromTag(const std::string& key);
    bool DoesSimpleTextTagExist(const std::string& key) const;
    // Both texts "Empty" with two warnings when unknown.
    ItemDialogText ItemActionTextFromTag(const std::string& tag);
    // The tag's lines in file order; for an unknown tag one entry with null texts, silently.
    const std::vector<ItemDialogText>& CategoryTextsFromTag(const std::string& tag);
    // All three texts "Empty" with two warnings when unknown.
    ItemScreenText PickUpTextFromTag(const std::string& key);
    void PrintSimpleText() const;
    // Editor report: for each table of `texts`, the tags it holds (up to its first empty tag) that
    // the used list of its kind lacks; "No used tags of type ..." when that list is empty.
    void PrintUnusedTags(const std::vector<std::string>& actionTags, const std::vector<std::string>& inventoryTags,
                         const std::vector<std::string>& categoryTags, const std::vector<std::string>& simpleTags) const;

    // Loads one table of the given kind (name is the asset's name for messages).
    void LoadTable(const std::string& text, TextType kind, const std::string& name);

    static void Describe(FieldTable<TextManager>& t);

private:
    std::vector<ItemDialogText> missingCategory_;
};

// Replaces "<q>", "<br>" and "<d>" in that order.
std::string ReplaceTextTags(const std::string& text);
