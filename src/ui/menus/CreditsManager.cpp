/*
 * Builds the credit pages from a semicolon-separated table and moves on to the next scene when
 * their timeline has played out. CreateCreditPages sets earlier pages aside and passes the table
 * to LoadText, which reads the rows into pages made on demand, sets the pages up, hides all but
 * page 1 and binds the fade tools to the timeline. Start and Update build nothing; they only play
 * the timeline and watch for its end. The page list is indexed by page number minus one and can
 * have empty places.
 */
#include "ui/menus/CreditsManager.h"

#include "core/fade/FadeTool.h"
#include "core/game/GameManager.h"
#include "platform/base/GameError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/RectTransform.h"
#include "ui/menus/CreditsPage.h"

#include <charconv>
#include <sstream>

HUSH_REGISTER_COMPONENT(CreditsManager);

namespace {

constexpr const char* kFilter = "Credits";
constexpr const char* kFadeToolTrack = "FadeToolTrack";

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks ends here, so the second search below is sure to find a
    // character.
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// An integer field; text that is not an integer counts as 0.
int IntField(const std::string& field)
{
    const std::string s = Trim(field);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole field must be used up: "12" gives 12, while "12x", an empty field or a number too
    // large for an int gives 0.
    return ec == std::errc() && end == s.data() + s.size() ? value : 0;
}

// Unlike IntField this throws on bad text, which stops the reading of the whole table.
float FloatField(const std::string& field)
{
    const std::string s = Trim(field);
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) throw GameError("image height '" + field + "' is not a number");
    return value;
}

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ';')) fields.push_back(field);
    // getline reports no field after a final separator, so it is added here: "a;b;" gives "a", "b"
    // and an empty third field.
    if (!line.empty() && line.back() == ';') fields.emplace_back();
    // An empty line still yields one field, which lets ReadRows use f[0] unchecked.
    if (fields.empty()) fields.emplace_back();
    return fields;
}

} // namespace

void CreditsManager::Start()
{
    if (TimelinePlayer* player = timeline.Get()) player->Play();
}

void CreditsManager::Update()
{
    TimelinePlayer* player = timeline.Get();
    // The end counts only while the player still reports that it is playing, so a stopped timeline
    // does not change the scene. played_ makes the change happen once.
    if (played_ || !player || !player->isPlaying() || player->time() < player->duration()) return;
    played_ = true;
    Console::Log(kFilter, "Credits played");
    if (GameManager* gm = GameManager::Instance()) gm->SceneCompletedLoadNext();
}

void CreditsManager::CreateCreditPages()
{
    pages_.clear();
    // The search includes inactive pages and those already under "OldPages", so a page set aside
    // earlier gains another star on each rebuild.
    const std::vector<CreditsPage*> old = gameObject()->GetComponentsInChildren<CreditsPage>(true);
    if (!old.empty()) {
        GameObject* aside = gameObject()->FindChild("OldPages");
        if (!aside) aside = GameObject::Create("OldPages", gameObject());
        for (CreditsPage* page : old) {
            page->gameObject()->SetParent(aside);
            page->gameObject()->SetName(page->gameObject()->name() + "*");
        }
    }
    if (textDocument) LoadText(textDocument.text());
}

void CreditsManager::LoadText(const std::string& table)
{
    try {
        ReadRows(table);
    } catch (const std::exception& e) {
        Console::LogError(kFilter, "CreditsManager could not read the credits table: " + std::string(e.what()));
        // Pages created before the failing row stay in the scene, but they are neither set up nor
        // bound to the timeline.
        return;
    }
    for (const Handle<CreditsPage>& page : pages_)
        if (CreditsPage* live = page.Get()) live->SetupPage();
    // Runs after every page has been set up. Page 1 sits at index 0 and stays active.
    for (size_t i = 0; i < pages_.size(); ++i)
        if (CreditsPage* live = pages_[i].Get(); live && i != 0) live->gameObject()->SetActive(false);
    // The pages hidden above still get their tracks, because the search for fade tools includes
    // inactive objects.
    AddToTimeline();
}

void CreditsManager::ReadRows(const std::string& table)
{
    std::istringstream in(table);
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a Windows line end. In a text row that ends with
        // an empty fifth field it would make that field non-empty, and the row would be read as an
        // image.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> f = Split(line);
        const int page = IntField(f[0]);
        // Tested before the field count, so a blank line, whose page reads as 0, is skipped with a
        // warning instead of ending the read.
        if (page < 1) {
            Debug::LogWarning("Unvalid Page Number " + std::to_string(page));
            continue;
        }
        if (f.size() < 5) throw GameError("the row '" + line + "' has fewer than five fields");
        const int lineNumber = IntField(f[1]);
        // An empty fifth field marks a text row. The test is made untrimmed, so even a single
        // space there makes it an image row.
        if (f[4].empty()) {
            const int size = IntField(f[3]);
            CreditsPage* target = GetPage(page);
            if (!target) continue;
            // The text is set up with the first line of a page; later lines are added to it.
            if (!target->HasText()) target->SetupText(font);
            // Only size 2 selects fontSize2; any other value, including unreadable text, gives
            // fontSize1.
            target->AddTextLine(f[2], size == 2 ? fontSize2 : fontSize1, lineNumber);
            continue;
        }
        if (f.size() < 6) throw GameError("the image row '" + line + "' has fewer than six fields");
        // The page is created even if its image is then rejected.
        CreditsPage* target = GetPage(page);
        const std::string name = Trim(f[4]);
        const SpriteAsset* sprite = nullptr;
        // The loop does not stop at a match, so the last of several sprites with the same name is
        // used.
        for (const SpriteAsset& candidate : sprites)
            if (candidate.name() == name) sprite = &candidate;
        const float height = FloatField(f[5]);
        // An unknown sprite or a height of 0 or less costs only this row, while a height that is
        // not a number has already thrown.
        if (target && sprite && height > 0.0f)
            target->AddImage(*sprite, height);
        else
            Debug::LogWarning("Wrong imageName " + name + " or height " + Trim(f[5]));
    }
}

CreditsPage* CreditsManager::GetPage(int pageNumber)
{
    if (pageNumber < 1) {
        Debug::LogWarning("Unvalid page number must be at least 1");
        return nullptr;
    }
    const size_t at = static_cast<size_t>(pageNumber - 1);
    // Page numbers may come in any order and with gaps: page 3 as the first one makes a list of
    // three with indexes 0 and 1 empty. A page destroyed since is created anew.
    if (at >= pages_.size() || !pages_[at]) {
        CreditsPage* page = CreatePage(pageNumber);
        if (pages_.size() <= at) pages_.resize(at + 1);
        pages_[at] = page;
    }
    return pages_[at].Get();
}

CreditsPage* CreditsManager::CreatePage(int number)
{
    GameObject* parent = pageParent.Get() ? pageParent.Get() : gameObject();
    GameObject* object = GameObject::Create("PageText_" + std::to_string(number), parent);
    RectTransform* rect = object->AddComponent<RectTransform>();
    // Full-stretch anchors with a zero sizeDelta give the page its parent's size, shifted
    // vertically by yOffset.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->sizeDelta = {};
    rect->anchoredPosition = {0.0f, yOffset};
    CreditsPage* page = object->AddComponent<CreditsPage>();
    object->SetSiblingIndex(number);
    page->pageNumber = number;
    return page;
}

std::vector<FadeTool*> CreditsManager::AddToTimeline()
{
    std::vector<FadeTool*> tools = gameObject()->GetComponentsInChildren<FadeTool>(true);
    Console::Log(kFilter, "AddToTimeline fadeTools " + std::to_string(tools.size()));
    TimelinePlayer* player = timeline.Get();
    const TimelineAsset* sequence = player ? player->asset() : nullptr;
    // Without a player or a timeline asset nothing is bound, and the tools found are still
    // returned.
    if (!sequence) return tools;
    // The tools in order, one to each fade-tool track; surplus tracks stay unbound and surplus
    // tools unused.
    std::size_t next = 0;
    for (const TimelineTrack& track : sequence->tracks) {
        // Other track types do not use up a tool, so the second fade-tool track gets the second
        // tool wherever it stands in the timeline.
        if (track.type != kFadeToolTrack || next == tools.size()) continue;
        FadeTool* tool = tools[next++];
        player->SetBinding(track.name, tool);
        Console::Log(kFilter, "Add to timeline " + tool->gameObject()->name() + " track " + track.name + " targetType FadeTool type " +
                                  track.type + " streamName " + track.name);
    }
    return tools;
}

void CreditsManager::Describe(FieldTable<CreditsManager>& t)
{
    t.Field("fontSize1", &CreditsManager::fontSize1, ContentRanges::kFontSize);
    t.Field("fontSize2", &CreditsManager::fontSize2, ContentRanges::kFontSize);
    t.Field("yOffset", &CreditsManager::yOffset);
    t.Field("textDocument", &CreditsManager::textDocument);
    t.Field("font", &CreditsManager::font);
    t.Field("sprites", &CreditsManager::sprites);
    t.Field("pageParent", &CreditsManager::pageParent);
    t.Field("imageParent", &CreditsManager::imageParent);
    t.Field("timeline", &CreditsManager::timeline);
    t.Method("CreateCreditPages", &CreditsManager::CreateCreditPages);
}
