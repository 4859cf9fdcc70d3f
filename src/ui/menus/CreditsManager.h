#pragma once

// The credits: pages built from a semicolon-separated table (an authored text asset) and faded in
// and out by the credits timeline, which the manager plays at start. Each page has an optional
// image at its top and a block of text lines in two font sizes. Table rows: page (from 1); line
// (from 1); text; size kind (2 = large); image name (empty for a text row); image height. On a
// page with an image, the image takes line 1's place. When the timeline has played to its end,
// the credits scene is done: the game manager goes on from it (after the game's last level, to the
// main menu). Lives with the credits scene.

#include "platform/base/Handle.h"
#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

class CreditsPage;
class FadeTool;
class TimelinePlayer;

class CreditsManager : public Behaviour {
public:
    int fontSize1 = 34;
    int fontSize2 = 46;
    float yOffset = 20.0f;
    TextAsset textDocument;
    FontAsset font;
    std::vector<SpriteAsset> sprites;
    Handle<GameObject> pageParent;
    Handle<GameObject> imageParent; // authored; not read
    Handle<TimelinePlayer> timeline;

    void Start() override;
    // Once the timeline has played to its end: the scene is completed.
    void Update() override;
    // Page n at position n - 1; positions without a page hold none.
    std::vector<Handle<CreditsPage>>& Pages() { return pages_; }
    // Moves the pages of an earlier build aside under "OldPages", then reads the table.
    void CreateCreditPages();
    // Reads the table text; a malformed row stops the build there (logged).
    void LoadText(const std::string& table);
    // The page, created when missing; none (warned) below 1.
    CreditsPage* GetPage(int pageNumber);
    CreditsPage* CreatePage(int number);
    // Binds the fade tools under the manager (inactive ones too, in hierarchy order) one by one to
    // the fade-tool tracks of the timeline's sequence, in track order; returns the tools.
    std::vector<FadeTool*> AddToTimeline();

    static void Describe(FieldTable<CreditsManager>& t);

private:
    void ReadRows(const std::string& table);

    std::vector<Handle<CreditsPage>> pages_;
    bool played_ = false;
};
