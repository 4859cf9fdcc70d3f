/*
 * Turns semicolon-separated text assets into tag dictionaries and answers lookups from them. Awake
 * empties the dictionaries and passes each listed table, or the two default resources when none is
 * listed, to LoadTable, which cuts the text into lines and fields, checks the field count and
 * stores the columns its kind needs. A bad line raises a GameError that LoadTable catches itself,
 * so one broken table does not keep the next from loading. Lookups see only what was loaded before
 * them; an unknown tag gets a placeholder instead of an error.
 */
#include "core/text/TextManager.h"

#include "platform/base/GameError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Console.h"

#include <algorithm>
#include <string_view>

HUSH_REGISTER_ENUM(TextManager::TextType, {{"SimpleTexts", TextManager::TextType::SimpleTexts},
                                           {"ActionTexts", TextManager::TextType::ActionTexts},
                                           {"InventoryScreenTexts", TextManager::TextType::InventoryScreenTexts},
                                           {"Categories", TextManager::TextType::Categories}});
HUSH_REGISTER_COMPONENT(TextManager);

namespace {

// The default tables, as text files of the content root.
const char* const kResourceFolder = "resources/Texts/";

// Cuts at "\r\n", "\r" or "\n" and keeps blank lines as empty strings, because LoadTable derives
// line numbers from the index: "a\r\n\nb" gives "a", "", "b". A break at the very end adds no
// extra empty line.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // Steps over the second half of a "\r\n" pair, which would otherwise count as a
            // further, blank line and end a table early for the kinds that stop at an empty tag.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> SplitFields(const std::string& line)
{
    // Starts with one field so that even an empty line has a fields[0]; "a;;b" gives "a", "", "b",
    // and "a;" gives "a" and an empty second field.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == ';')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// Must run before a line's columns are indexed: a kind that reads fields[6] asks for 7. Extra
// fields are accepted.
void RequireFields(const std::vector<std::string>& fields, std::size_t count, std::size_t lineNumber)
{
    if (fields.size() < count)
        throw GameError("line " + std::to_string(lineNumber) + " (tag \"" + fields[0] + "\") has " + std::to_string(fields.size()) +
                        " fields, at least " + std::to_string(count) + " are needed");
}

[[noreturn]] void DuplicateTag(const std::string& tag, std::size_t lineNumber)
{
    throw GameError("line " + std::to_string(lineNumber) + ": the tag \"" + tag + "\" is already loaded");
}

std::string TextOrEmpty(const TextManager::NullableText& text) { return text ? *text : std::string(); }

// Finds and reads one default table. On failure it returns false with the reason in problem and
// leaves the choice of log level to the caller; a GameError tests true when it holds an error.
bool ReadResource(const std::string& name, std::string& text, std::string& problem)
{
    std::string full;
    if (GameError e = ResolveContentFile(ContentRoot::Get(), kResourceFolder + name + ".txt", full)) {
        problem = "the resource " + std::string(kResourceFolder) + name + " could not be loaded: " + e.FullText();
        return false;
    }
    if (GameError e = ReadContentFile(full, TextAsset::kMaxBytes, text)) {
        problem = "the resource " + std::string(kResourceFolder) + name + " could not be read: " + e.FullText();
        return false;
    }
    return true;
}

} // namespace

std::string ReplaceTextTags(const std::string& text)
{
    // One pass: no tag can overlap another or be formed by a replacement, so this is the same as
    // replacing each tag in turn, in time linear in the text.
    std::string out;
    out.reserve(text.size());
    // at is where the search stands, done the end of the part already copied. For "a<br>b", at is
    // 1: "a" and a line break go to out, both move to 5, and the final append adds "b".
    std::size_t done = 0;
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at)) {
        const std::string_view rest(text.data() + at, text.size() - at);
        const char* with = nullptr;
        std::size_t length = 0;
        if (rest.starts_with("<q>")) with = "\"", length = 3;
        else if (rest.starts_with("<br>")) with = "\n", length = 4;
        else if (rest.starts_with("<d>")) with = "...", length = 3;
        if (!with) {
            // An unknown "<" stays in the text: only at moves, so the character is copied with the
            // next piece and the search does not find it again.
            ++at;
            continue;
        }
        out.append(text, done, at - done);
        out += with;
        at += length;
        done = at;
    }
    out.append(text, done, std::string::npos);
    return out;
}

void TextManager::SceneText::Describe(FieldTable<SceneText>& t)
{
    t.Field("texts", &SceneText::texts);
    t.Field("textType", &SceneText::textType);
}

void TextManager::Describe(FieldTable<TextManager>& t) { t.Field("texts", &TextManager::texts); }

void TextManager::ItemDialogText::Print() const
{
    Debug::Log("ItemActionText actionText " + TextOrEmpty(actionText) + " dialogText " + TextOrEmpty(dialogText));
}

void TextManager::ItemScreenText::Print() const
{
    Debug::Log("itemTypeHeadline " + TextOrEmpty(itemTypeHeadline) + " itemScreenHeadline " + TextOrEmpty(itemScreenHeadline) +
               " itemScreenBody " + TextOrEmpty(itemScreenBody));
}

// Adds the table to what is already loaded, so duplicates are also detected across tables of the
// same kind. The try block encloses the whole loop: the first bad line ends the table, entries
// from the lines before it stay, and the rest is not read.
void TextManager::LoadTable(const std::string& text, TextType kind, const std::string& name)
{
    try {
        const std::vector<std::string> lines = SplitLines(text);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::vector<std::string> fields = SplitFields(lines[i]);
            const std::string& tag = fields[0];
            const std::size_t lineNumber = i + 1;
            if (tag.empty()) {
                // An empty tag is a gap in a simple table, whose later lines still load; for the
                // other kinds it marks the end of the table.
                if (kind == TextType::SimpleTexts) continue;
                break;
            }
            switch (kind) {
            case TextType::SimpleTexts:
                RequireFields(fields, 3, lineNumber);
                if (simpleTexts.count(tag)) DuplicateTag(tag, lineNumber);
                simpleTexts.emplace(tag, ReplaceTextTags(fields[2]));
                break;
            case TextType::ActionTexts:
                RequireFields(fields, 7, lineNumber);
                if (itemActionTexts.count(tag)) DuplicateTag(tag, lineNumber);
                itemActionTexts.emplace(tag, ItemDialogText(std::nullopt, ReplaceTextTags(fields[6])));
                break;
            case TextType::Categories:
                RequireFields(fields, 5, lineNumber);
                // A repeated tag is normal here: each line appends one entry, so the list keeps
                // loading order. Since the field check comes first, a tag gets its list only
                // together with a first entry.
                categoryTexts[tag].emplace_back(std::nullopt, ReplaceTextTags(fields[4]));
                break;
            case TextType::InventoryScreenTexts: {
                RequireFields(fields, 7, lineNumber);
                if (pickUpTexts.count(tag)) DuplicateTag(tag, lineNumber);
                // An empty body is stored as null, not as an empty string, and only the body has
                // its text tags replaced.
                NullableText body = fields[6].empty() ? NullableText() : NullableText(ReplaceTextTags(fields[6]));
                // The constructor takes headline, body, type headline: column 5 is the screen
                // headline and column 4 the type headline.
                pickUpTexts.emplace(tag, ItemScreenText(fields[5], std::move(body), fields[4]));
                break;
            }
            }
        }
    } catch (const GameError& e) {
        switch (kind) {
        case TextType::SimpleTexts: Debug::LogWarning(e.message()); break;
        case TextType::ActionTexts:
            Debug::LogError(e.FullText());
            Debug::LogWarning(e.message() + " text " + (name.empty() ? std::string("Null") : name));
            break;
        case TextType::Categories:
        case TextType::InventoryScreenTexts: Debug::LogWarning(e.message() + " " + text); break;
        }
    }
}

void TextManager::Awake()
{
    // Starting from empty dictionaries keeps a second call from reporting its own earlier entries
    // as duplicates.
    simpleTexts.clear();
    itemActionTexts.clear();
    pickUpTexts.clear();
    categoryTexts.clear();
    missingCategory_.assign(1, ItemDialogText());

    if (texts.empty()) {
        if (SceneManager::GetActiveScene().name() == "Menu") return;
        std::string text, problem;
        // Only simple and action texts have defaults; a failure of the first resource does not
        // stop the second.
        if (ReadResource("SimpleTexts", text, problem))
            LoadTable(text, TextType::SimpleTexts, "SimpleTexts");
        else
            Debug::LogWarning(problem);
        text.clear();
        if (ReadResource("DefaultItemActions", text, problem)) {
            LoadTable(text, TextType::ActionTexts, "DefaultItemActions");
        } else {
            Debug::LogError(problem);
            Debug::LogWarning(problem + " text DefaultItemActions");
        }
        return;
    }
    for (const SceneText& table : texts) {
        if (table.texts.empty()) {
            Debug::LogWarning(TypeName() + " a text table of kind " + EnumToString(table.textType) + " has no asset (Null)");
            continue;
        }
        LoadTable(table.texts.text(), table.textType, table.texts.name());
    }
}

std::string TextManager::SimpleTextFromTag(const std::string& key)
{
    auto it = simpleTexts.find(key);
    if (it != simpleTexts.end()) return it->second;
    Debug::LogWarning("Could not find key text with tag " + key);
    Debug::LogWarning("The tag '" + key + "' is not in the loaded simple texts");
    return "Empty";
}

bool TextManager::DoesSimpleTextTagExist(const std::string& key) const { return simpleTexts.count(key) != 0; }

TextManager::ItemDialogText TextManager::ItemActionTextFromTag(const std::string& tag)
{
    auto it = itemActionTexts.find(tag);
    if (it != itemActionTexts.end()) return it->second;
    Debug::LogWarning("Could not find look at text with tag " + tag);
    Debug::LogWarning("The tag '" + tag + "' is not in the loaded action texts");
    return ItemDialogText("Empty", "Empty");
}

// Returns a reference into the manager: calling Awake again, or loading more lines for the tag,
// can invalidate it or its elements.
const std::vector<TextManager::ItemDialogText>& TextManager::CategoryTextsFromTag(const std::string& tag)
{
    auto it = categoryTexts.find(tag);
    if (it != categoryTexts.end()) return it->second;
    // Restores the single null entry if needed, for example for a lookup before Awake, so that a
    // caller may read element 0.
    if (missingCategory_.size() != 1) missingCategory_.assign(1, ItemDialogText());
    return missingCategory_;
}

TextManager::ItemScreenText TextManager::PickUpTextFromTag(const std::string& key)
{
    auto it = pickUpTexts.find(key);
    if (it != pickUpTexts.end()) return it->second;
    Debug::LogWarning("Could not find key text with tag " + key);
    Debug::LogWarning("The key '" + key + "' is not in the loaded item-screen texts");
    return ItemScreenText("Empty", "Empty", "Empty");
}

void TextManager::PrintSimpleText() const
{
    for (const auto& [tag, text] : simpleTexts) Debug::Log("Key = " + tag + ", Value = " + text);
}

// Reads the assets again instead of the dictionaries, so it also covers tags of a table whose
// loading stopped at a bad line. A table without an asset prints only its heading, or the note on
// an empty used list.
void TextManager::PrintUnusedTags(const std::vector<std::string>& actionTags, const std::vector<std::string>& inventoryTags,
                                  const std::vector<std::string>& categoryTags, const std::vector<std::string>& simpleTags) const
{
    for (const SceneText& table : texts) {
        const std::string assetName = table.texts.empty() ? std::string("Null") : table.texts.name();
        Debug::Log("------------------------------------------");
        Debug::Log("Unused text tags for texts " + assetName);
        Debug::Log(" ");
        const std::vector<std::string>* used = &simpleTags;
        switch (table.textType) {
        case TextType::SimpleTexts: used = &simpleTags; break;
        case TextType::ActionTexts: used = &actionTags; break;
        case TextType::InventoryScreenTexts: used = &inventoryTags; break;
        case TextType::Categories: used = &categoryTags; break;
        }
        if (used->empty()) {
            Debug::Log("No used tags of type " + EnumToString(table.textType) + " asset " + assetName);
        } else if (!table.texts.empty()) {
            const std::vector<std::string> lines = SplitLines(table.texts.text());
            for (std::size_t i = 1; i < lines.size(); ++i) {
                const std::string tag = SplitFields(lines[i])[0];
                if (tag.empty()) break;
                if (std::find(used->begin(), used->end(), tag) == used->end()) Debug::Log(tag);
            }
        }
        Debug::Log(" ");
    }
}
