/*
 * Feeds two scene files through the content checks of ContentTest and reads back the error lines.
 * The first is a complete menu that has to yield none; the second holds wrong values in component
 * after component, and the listed fields must turn up in the report. Both scenes are JSON text
 * held in the test and written to a file before they are checked.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentFixture.h"

namespace {

// This scene has to pass, so it mixes the forms a value may take: colours as hex text or three
// numbers, vectors as arrays, enum values by name, references by object id. A reference may add a
// type to pick a component, as clickSound does, or leave it out, as targetGraphic does. The
// InputField refers to name.words and name.hint, which appear only later as its children, so
// references cannot be settled in reading order. Renaming an id means changing its references too.
const char* const kMenu = R"({ "objects": [
  { "name": "EventSystem", "components": [ {"type": "EventSystem"} ] },
  { "name": "Canvas", "id": "canvas",
    "components": [ {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 2}},
                    {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                                                        "matchWidthOrHeight": 0.5}},
                    {"type": "CanvasGroup", "fields": {"alpha": 0.5}} ],
    "children": [
      { "name": "Play", "id": "play",
        "components": [ {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "sizeDelta": [-20, 40]}},
                        {"type": "Image", "fields": {"color": "#336699", "type": "Filled", "fillAmount": 0.5}},
                        {"type": "AudioSource", "fields": {"playOnAwake": false}},
                        {"type": "Button", "fields": {"targetGraphic": {"ref": "play"}, "pressedColor": [0.5, 0.5, 0.5],
                                                      "highlightedColor": "#EEEEEE", "clickSound": {"ref": "play", "type": "AudioSource"},
                                                      "onClick": [ {"target": {"ref": "canvas", "type": "GameObject"},
                                                                    "method": "SetActive", "arg": false},
                                                                   {"target": {"ref": "play"}, "method": "Click"} ]}} ],
        "children": [ { "name": "Label", "components": [ {"type": "Text", "fields": {"text": "<size=20>Play</size>",
                        "alignment": "MiddleCenter", "wrap": false, "resizeTextForBestFit": true,
                        "resizeTextMinSize": 12, "resizeTextMaxSize": 30}} ] },
                      { "name": "Frame", "components": [ {"type": "Image", "fields": {"type": "Sliced",
                        "sliceBorder": [8, 8, 8, 12.5], "pixelsPerUnitMultiplier": 2}} ] } ] },
      { "name": "Name", "id": "name",
        "components": [ {"type": "Image"},
                        {"type": "InputField", "fields": {"characterLimit": 20, "text": "Solenne",
                                                          "textComponent": {"ref": "name.words", "type": "Text"},
                                                          "placeholder": {"ref": "name.hint", "type": "Text"},
                                                          "caretColor": "#FFEECC", "caretWidth": 3}} ],
        "children": [ { "name": "Words", "id": "name.words", "components": [ {"type": "Text"} ] },
                      { "name": "Hint", "id": "name.hint", "components": [ {"type": "Text", "fields": {"text": "Your name"}}] } ] } ] }
] })";

} // namespace

TEST_F(ContentTest, InterfaceComponentsLoadFromSceneFilesAndTheirChecksReportBadValues)
{
    Write("scenes/Menu.json", kMenu);
    // Comparing with an empty list, rather than testing for emptiness, prints the unexpected
    // errors when the check fails.
    EXPECT_EQ(SceneErrors("scenes/Menu.json"), std::vector<std::string>{});

    // The values are wrong in different ways: out of range (matchWidthOrHeight 2), at odds with
    // another field (a largest text size of 10 under a smallest of 20, anchorMax x 0.2 under
    // anchorMin x 0.5), an unknown name (Radial) or a wrong count (three slice borders instead of
    // four).
    Write("scenes/Bad.json", R"({ "objects": [ { "name": "Canvas", "components": [
        {"type": "CanvasScaler", "fields": {"matchWidthOrHeight": 2, "referenceResolution": [0, 720]}},
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.2, 1.5]}},
        {"type": "Image", "fields": {"fillAmount": -1, "type": "Radial"}},
        {"type": "Text", "fields": {"fontSize": 0, "resizeTextMinSize": 20, "resizeTextMaxSize": 10}} ] },
      { "name": "Slices", "components": [
        {"type": "Image", "fields": {"sliceBorder": [1, 2, 3]}},
        {"type": "Image", "fields": {"sliceBorder": [1, -2, 3, 4], "pixelsPerUnitMultiplier": 0}},
        {"type": "InputField", "fields": {"characterLimit": -1, "caretWidth": -2}} ] } ] })");
    // One call has to bring back the errors of both objects, so checking must go on after the
    // first bad field.
    const std::vector<std::string> lines = SceneErrors("scenes/Bad.json");
    const char* const expected[] = {"CanvasScaler.matchWidthOrHeight", "CanvasScaler.referenceResolution",
                                    "RectTransform.anchorMax", "Image.type", "Text.fontSize",
                                    "Text.resizeTextMaxSize", "Image.sliceBorder", "Image.pixelsPerUnitMultiplier",
                                    "InputField.characterLimit", "InputField.caretWidth"};
    for (const char* field : expected) {
        // Looks for the field name anywhere in a line, which leaves the wording and order of the
        // report free.
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(field) != std::string::npos; });
        EXPECT_TRUE(found) << field << " not reported in:\n" << ::testing::PrintToString(lines);
    }
}
