/*
 * Looks up each interface component by type name in the registry and compares the field names it
 * offers to content with a fixed table, then checks the one method that Button offers.
 */
#include <gtest/gtest.h>

#include "platform/content/ComponentRegistry.h"

#include <algorithm>

TEST(UiRegistration, EveryComponentOffersItsFieldsToContent)
{
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    } const cases[] = {
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
        {"Canvas", {"renderMode", "sortingOrder"}},
        {"CanvasScaler", {"uiScaleMode", "scaleFactor", "referenceResolution", "matchWidthOrHeight"}},
        {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts"}},
        {"Image", {"color", "raycastTarget", "sprite", "type", "fillAmount", "fillOrigin", "sliceBorder",
                   "pixelsPerUnitMultiplier", "alphaHitTestMinimumThreshold"}},
        {"Text", {"color", "raycastTarget", "text", "font", "fontSize", "alignment", "wrap", "richText", "bold",
                  "resizeTextForBestFit", "resizeTextMinSize", "resizeTextMaxSize"}},
        {"Button", {"interactable", "targetGraphic", "normalColor", "pressedColor", "disabledColor", "highlightedColor",
                    "onClick", "clickSound"}},
        {"EventSystem", {}},
        {"InputField", {"interactable", "text", "characterLimit", "textComponent", "placeholder", "caretColor", "caretWidth"}},
    };
    for (const Case& c : cases) {
        const auto* entry = ComponentRegistry::Find(c.type);
        // Ends the whole test on a missing type, since the next line reads through the pointer.
        ASSERT_NE(entry, nullptr) << c.type;
        // The lists must match in order as well as in content, so adding, renaming or reordering a
        // field means changing the table too.
        EXPECT_EQ(entry->FieldNames(), c.fields) << c.type;
    }
    // Button is in the table above, so a null result would already have ended the test.
    EXPECT_EQ(ComponentRegistry::Find("Button")->description.MethodNames(), std::vector<std::string>{"Click"});
}
