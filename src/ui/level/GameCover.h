#pragma once

// The full-screen cover of a level scene: a coloured panel ("Canvas/BgImage", faded by its
// FadeTool) in front of everything, with a picture ("Canvas/CoverImage") and three intro texts
// ("Canvas/ChapterText", "Canvas/HeadlineText", "Canvas/DescriptionText", each with a FadeTool) on top. Scenes start
// covered and are uncovered; going to the menu and the end of a scene cover the screen and go on
// once it is covered. A child of the level interface, which the level manager reaches it through.
// Lives as long as its scene. The screen counts as covered when the panel is active with its alpha
// at the fade tool's maximum. A child "IOSCover" shows on iOS from creation until the first frame.

#include "core/level/LevelSeams.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "ui/settings/IngameUISettings.h"

#include <functional>
#include <string>

class FadeTool;
class GameObject;
class Image;
class Text;

class GameCover : public Behaviour, public ILevelCover, public IUISettings<IngameUISettings> {
public:
    using Callback = ILevelCover::Callback;

    // Authored.
    Color coverColor = Color::black();

    // The picture starts invisible; on iOS "IOSCover" is switched on.
    void Awake() override;
    // "IOSCover" is switched off on every platform.
    void Start() override;

    // Stacks the intro texts from the top: chapter, title, description, each at its font size and
    // preferred height; an empty text takes no room. A failed measurement is logged and counts as 0.
    void UpdateDeviceUISettings(IngameUISettings* settings) override;

    // CoverGameWithColor in coverColor.
    void CoverGame(float duration, Callback gameIsCovered = {}) override;
    // Activates the panel, gives it color at alpha 0 and fades it in; the callback when covered.
    void CoverGameWithColor(float duration, Color color, Callback gameIsCovered = {});
    // Activates the panel and fades it in from its current colour and alpha; then the callback.
    void CoverGameCurrentToBlack(float duration, Callback gameIsCovered = {}) override;
    // Covered at once in coverColor (alpha included); nothing without a panel.
    void CoverGameImmidiately() override;
    // Fades the panel out; when done the callback runs, then the panel is switched off.
    void UncoverGame(float duration, Callback readyForInteraction = {}) override;
    // Whether the panel's fade tool is fading in, or out.
    bool FadeInInProgress() override;
    bool FadeOutInProgress();
    // The panel is active and at full alpha.
    bool IsCovered() override;

    // Frame-by-frame alpha of the panel in coverColor: ignored without a panel or while a fade
    // runs; alpha > 0 switches an inactive panel on, alpha <= 0 switches an active one off.
    void ChangeAlphaOnCover(float alpha);
    // The alpha of image (the picture when null), with the same on / off rule; no fade check.
    void ChangeAlphaOnImage(float alpha, Image* image = nullptr);
    // Fades the picture out through its fade tool, then done. Without a fade tool the alpha is set
    // to 0 at once (with a log line) and done still runs.
    void FadeImageOut(float duration, Callback done);

    // The alpha of title, chapter and description, in this order (ChangeAlphaOnText).
    void ChangeAlphaOnTexts(float alpha);
    // Ignored while the text's fade tool fades or the text is empty; otherwise the alpha, with
    // the same on / off rule.
    void ChangeAlphaOnText(Text* text, float alpha);
    // Fades out title, chapter and description where they are not empty; done goes with the
    // first of them, or runs at once when all are empty. A text without a fade tool goes to
    // alpha 0 at once.
    void FadeTextOut(float duration, Callback done);
    // Chapter, title and description of the current level; nothing without one.
    void SetDefaultTexts();
    // Each text takes the simple text of its tag, "" for an empty tag; then one log line.
    void SetTextsFromTags(const std::string& chapterTag, const std::string& titleTag, const std::string& descriptTag);

    // The children by their paths (null when missing).
    GameObject* Background();
    Image* BackgroundImage();
    FadeTool* BackgroundFade();
    Image* CoverImage();
    Text* ChapterText();
    Text* TitleText();
    Text* DescriptionText();

    static void Describe(FieldTable<GameCover>& t);

private:
    Handle<GameObject> background_;
    Handle<GameObject> coverImage_;
    Handle<Text> chapterText_;
    Handle<Text> titleText_;
    Handle<Text> descriptionText_;
};
