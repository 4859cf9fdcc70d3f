/*
 * Hides and reveals the scene by fading one panel, and shows a picture and three intro texts above
 * it. Timed fades go through the FadeTool on each object, which takes the caller's callback; the
 * per-frame alpha methods write the colour directly and, for the panel and the texts, step aside
 * while a fade runs. Children are looked up on first use and cached in handles. New texts need
 * UpdateDeviceUISettings after them, since it measures the strings held at that moment.
 */
#include "ui/level/GameCover.h"

#include "core/fade/FadeTool.h"
#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "core/level/LevelManager.h"
#include "core/text/TextManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Screen.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/level/InterfaceFadeTargets.h"
#include "ui/level/LevelUIManager.h"

#include <utility>

HUSH_REGISTER_COMPONENT(GameCover);

namespace {

constexpr const char* kBackgroundPath = "Canvas/BgImage";
constexpr const char* kCoverImagePath = "Canvas/CoverImage";
constexpr const char* kIOSCoverPath = "IOSCover";

// The image of object, made fadable by its fade tool when content gave it no fade target.
Image* FadableImage(GameObject* object)
{
    if (!object) return nullptr;
    Image* image = object->GetComponent<Image>();
    if (image && !object->GetComponent<IFadeImage>()) object->AddComponent<ImageFadeTarget>();
    return image;
}

// The text at path below owner, made fadable the same way; cached in handle.
Text* FadableText(Handle<Text>& handle, const GameObject* owner, const char* path)
{
    // A missing object, or one without a Text, leaves the handle empty, and the search runs again
    // on the next call.
    if (!handle)
        if (GameObject* object = owner->Find(path)) {
            handle = object->GetComponent<Text>();
            if (handle && !object->GetComponent<IFadeText>()) object->AddComponent<TextFadeTarget>();
        }
    return handle.Get();
}

template <class G>
void SetAlphaAndActive(GameObject* object, G* image, float alpha)
{
    // The alpha goes in first, so an object being switched on does not appear with its old one.
    // The value is not clamped: 0.3 turns an inactive object on, while -0.1 is stored and turns an
    // active one off.
    image->color.a = alpha;
    if (alpha > 0.0f && !object->activeSelf()) object->SetActive(true);
    else if (alpha <= 0.0f && object->activeSelf()) object->SetActive(false);
}

// The height the text's current string needs at its rectangle's width; a failed measurement is
// logged and counts as 0.
float PreferredHeight(const Text& text)
{
    // An exception passing through here would stop the stacking halfway and leave the later texts
    // unplaced.
    try {
        return text.GetPreferredHeight(RectTransform::CanvasRectOf(*text.gameObject()).width);
    } catch (const std::exception& e) {
        Console::LogError("Cover", "GameCover " + text.gameObject()->Path() + ": text height not measured: " + e.what());
        return 0.0f;
    }
}

// Places text at inset y from its parent's top edge with its preferred height; returns that height.
// A text without a RectTransform covers its parent and cannot be placed: it is measured only.
float PlaceAt(Text& text, float y)
{
    const float height = PreferredHeight(text);
    if (RectTransform* rect = text.GetComponent<RectTransform>())
        rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, y, height);
    else
        Console::LogWarning("Cover", "GameCover " + text.gameObject()->Path() + " has no RectTransform to place");
    // The height counts even for a text that was not placed, so the next one still starts below
    // it.
    return height;
}

} // namespace

void GameCover::Describe(FieldTable<GameCover>& t) { t.Field("coverColor", &GameCover::coverColor); }

GameObject* GameCover::Background()
{
    if (!background_) {
        background_ = gameObject()->Find(kBackgroundPath);
        FadableImage(background_.Get());
    }
    return background_.Get();
}

Image* GameCover::BackgroundImage()
{
    GameObject* bg = Background();
    return bg ? bg->GetComponent<Image>() : nullptr;
}

FadeTool* GameCover::BackgroundFade()
{
    GameObject* bg = Background();
    if (!bg) return nullptr;
    FadeTool* fade = bg->GetComponent<FadeTool>();
    // A tool is added only where there is an image to fade, so callers can still get null and have
    // to handle it.
    if (!fade && bg->GetComponent<Image>()) {
        // The cover must still cover and uncover; a default tool fades over the full range.
        Console::LogWarning("Cover", "GameCover background has no FadeTool; one is added");
        fade = bg->AddComponent<FadeTool>();
    }
    return fade;
}

Image* GameCover::CoverImage()
{
    // This handle keeps the object and the Image is fetched on each call, unlike the texts, whose
    // handles hold the component.
    if (!coverImage_) {
        coverImage_ = gameObject()->Find(kCoverImagePath);
        FadableImage(coverImage_.Get());
    }
    return coverImage_ ? coverImage_->GetComponent<Image>() : nullptr;
}

void GameCover::Awake()
{
    if (Screen::platform() == PlatformFamily::IPhone)
        if (GameObject* ios = gameObject()->Find(kIOSCoverPath)) ios->SetActive(true);
    // Only the alpha changes; the object's active state stays as content set it.
    if (Image* image = CoverImage()) image->color.a = 0.0f;
}

void GameCover::Start()
{
    if (GameObject* ios = gameObject()->Find(kIOSCoverPath)) ios->SetActive(false);
}

void GameCover::UpdateDeviceUISettings(IngameUISettings* settings)
{
    if (!settings) {
        Console::LogError("Cover", "GameCover " + gameObject()->Path() + ": no layout preset");
        return;
    }
    float y = settings->introTopEdgeToChapter;
    if (Text* chapter = ChapterText(); chapter && !chapter->text.empty()) {
        // The font size goes in before PlaceAt, whose measured height depends on it. With 100
        // above the chapter, a height of 30 and a gap of 10, the title starts at 140; with an
        // empty chapter it starts at 100.
        chapter->fontSize = settings->introChapterFontSize;
        y += PlaceAt(*chapter, y) + settings->introChapterToHeadline;
    }
    if (Text* title = TitleText(); title && !title->text.empty()) {
        title->fontSize = settings->introHeadlineFontSize;
        y += PlaceAt(*title, y) + settings->introHeadlineToDescription;
    }
    if (Text* description = DescriptionText(); description && !description->text.empty()) {
        description->fontSize = settings->introDescriptionFontSize;
        PlaceAt(*description, y);
    }
}

void GameCover::CoverGame(float duration, Callback gameIsCovered) { CoverGameWithColor(duration, coverColor, std::move(gameIsCovered)); }

void GameCover::CoverGameWithColor(float duration, Color color, Callback gameIsCovered)
{
    Image* image = BackgroundImage();
    // The panel is recoloured only when a fade can follow. Alpha 0 makes that fade start from
    // nothing even if the panel was left opaque.
    if (BackgroundFade() && image) {
        color.a = 0.0f;
        image->color = color;
    }
    CoverGameCurrentToBlack(duration, std::move(gameIsCovered));
}

void GameCover::CoverGameCurrentToBlack(float duration, Callback gameIsCovered)
{
    FadeTool* fade = BackgroundFade();
    if (!fade) {
        // Without a panel nothing can cover, but the caller's next step must not be lost.
        Console::LogWarning("Cover", "GameCover has no background to cover with");
        if (gameIsCovered) gameIsCovered();
        return;
    }
    // UncoverGame leaves the panel switched off, so it has to be active again before it can show a
    // fade.
    Background()->SetActive(true);
    fade->StartFadeIn(false, std::move(gameIsCovered), duration);
}

void GameCover::CoverGameImmidiately()
{
    Image* image = BackgroundImage();
    if (!image) return;
    // A fade still running could overwrite the alpha set below on its next step, so it is stopped
    // first.
    if (FadeTool* fade = BackgroundFade()) fade->StopCoroutines();
    Background()->SetActive(true);
    image->color = coverColor;
}

void GameCover::UncoverGame(float duration, Callback readyForInteraction)
{
    FadeTool* fade = BackgroundFade();
    if (!fade) {
        Console::LogWarning("Cover", "GameCover has no background to uncover");
        if (readyForInteraction) readyForInteraction();
        return;
    }
    // The lambda holds a handle and tests it after done, which may have removed the panel.
    // Switching off comes last, so done still finds the panel active.
    Handle<GameObject> bg = Background();
    fade->StartFadeOut(
        [bg, done = std::move(readyForInteraction)] {
            if (done) done();
            if (bg) bg->SetActive(false);
        },
        duration);
}

bool GameCover::FadeInInProgress()
{
    FadeTool* fade = BackgroundFade();
    return fade && fade->FadeInInProgress();
}

bool GameCover::FadeOutInProgress()
{
    FadeTool* fade = BackgroundFade();
    return fade && fade->FadeOutInProgress();
}

bool GameCover::IsCovered()
{
    GameObject* bg = Background();
    Image* image = BackgroundImage();
    if (!bg || !image || !bg->activeInHierarchy()) return false;
    FadeTool* fade = BackgroundFade();
    // A tool whose fadeAlphaMax is 0.8 covers at 0.8, not at 1. The small tolerance absorbs
    // rounding: 0.79995 counts as covered, 0.79 does not.
    const float full = fade ? fade->fadeAlphaMax : 1.0f;
    return image->color.a >= full - 1e-4f;
}

void GameCover::ChangeAlphaOnCover(float alpha)
{
    Image* image = BackgroundImage();
    if (!image) return;
    // A running fade wins, so a caller driving the alpha each frame does not fight it.
    if (FadeTool* fade = BackgroundFade(); fade && fade->FadeInProgress()) return;
    Color color = coverColor;
    color.a = alpha;
    image->color = color;
    SetAlphaAndActive(Background(), image, alpha);
}

void GameCover::ChangeAlphaOnImage(float alpha, Image* image)
{
    if (!image) image = CoverImage();
    if (!image) return;
    SetAlphaAndActive(image->gameObject(), image, alpha);
}

void GameCover::FadeImageOut(float duration, Callback done)
{
    Image* image = CoverImage();
    FadeTool* fade = image ? image->GetComponent<FadeTool>() : nullptr;
    // A missing picture ends up here too, so a caller waiting for done still gets its call.
    if (!fade) {
        Console::Log("Cover", "CoverImage needs fadetool");
        if (image) image->color.a = 0.0f;
        if (done) done();
        return;
    }
    fade->StartFadeOut(std::move(done), duration);
}

Text* GameCover::ChapterText() { return FadableText(chapterText_, gameObject(), "Canvas/ChapterText"); }
Text* GameCover::TitleText() { return FadableText(titleText_, gameObject(), "Canvas/HeadlineText"); }
Text* GameCover::DescriptionText() { return FadableText(descriptionText_, gameObject(), "Canvas/DescriptionText"); }

void GameCover::ChangeAlphaOnTexts(float alpha)
{
    ChangeAlphaOnText(TitleText(), alpha);
    ChangeAlphaOnText(ChapterText(), alpha);
    ChangeAlphaOnText(DescriptionText(), alpha);
}

void GameCover::ChangeAlphaOnText(Text* text, float alpha)
{
    // An empty text is left alone whatever its active state, so a positive alpha does not switch a
    // blank object on.
    if (!text || text->text.empty()) return;
    if (FadeTool* fade = text->GetComponent<FadeTool>(); fade && fade->FadeInProgress()) return;
    SetAlphaAndActive(text->gameObject(), text, alpha);
}

void GameCover::FadeTextOut(float duration, Callback done)
{
    for (Text* text : {TitleText(), ChapterText(), DescriptionText()}) {
        if (!text || text->text.empty()) continue;
        // The exchange hands done to the first non-empty text and leaves it empty for the rest, so
        // it is passed on once. With an empty title it goes with the chapter, and the description
        // fades without a callback. It is still set after the loop only if no text took it.
        Callback mine = std::exchange(done, Callback());
        if (FadeTool* fade = text->GetComponent<FadeTool>()) {
            fade->StartFadeOut(std::move(mine), duration);
        } else {
            text->color.a = 0.0f;
            if (mine) mine();
        }
    }
    if (done) done();
}

void GameCover::SetDefaultTexts()
{
    LevelUIManager* ui = gameObject()->GetComponentInParent<LevelUIManager>(true);
    LevelManager* level = ui ? ui->LevelManager() : nullptr;
    ::GameManager* gm = level ? level->GameManager() : nullptr;
    LevelData* current = gm ? gm->CurrentLevel() : nullptr;
    // A missing link in the chain leaves the texts as they were, whereas SetTextsFromTags without
    // a TextManager empties them.
    if (!current) return;
    if (Text* chapter = ChapterText()) chapter->text = current->GetChapter();
    if (Text* title = TitleText()) title->text = current->GetTitle();
    if (Text* description = DescriptionText()) description->text = current->GetDescription();
}

void GameCover::SetTextsFromTags(const std::string& chapterTag, const std::string& titleTag, const std::string& descriptTag)
{
    LevelUIManager* ui = gameObject()->GetComponentInParent<LevelUIManager>(true);
    LevelManager* level = ui ? ui->LevelManager() : nullptr;
    TextManager* texts = level ? level->GetComponent<TextManager>() : nullptr;
    auto lookUp = [texts](const std::string& tag) { return tag.empty() || !texts ? std::string() : texts->SimpleTextFromTag(tag); };
    Text* chapter = ChapterText();
    Text* title = TitleText();
    Text* description = DescriptionText();
    // An empty result also takes the text out of stacking and fading, because those methods skip
    // empty strings.
    if (chapter) chapter->text = lookUp(chapterTag);
    if (title) title->text = lookUp(titleTag);
    if (description) description->text = lookUp(descriptTag);
    Console::Log("Cover", "SetTextsFromTags ChapterText " + (chapter ? chapter->text : std::string()) + " TitleText " +
                              (title ? title->text : std::string()) + " DescriptionText " +
                              (description ? description->text : std::string()));
}
