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
        {"Image", {"color", "raycastTarget", "sprite", "type", "fillAmount", "fillOrigin", "alphaHitTestMinimumThreshold"}},
        {"Text", {"color", "raycastTarget", "text", "font", "fontSize", "alignment", "wrap", "richText", "bold"}},
        {"Button", {"interactable", "targetGraphic", "normalColor", "pressedColor", "disabledColor", "highlightedColor", "onClick"}},
        {"EventSystem", {}},
    };
    for (const Case& c : cases) {
        const auto* entry = ComponentRegistry::Find(c.type);
        ASSERT_NE(entry, nullptr) << c.type;
        EXPECT_EQ(entry->FieldNames(), c.fields) << c.type;
    }
    EXPECT_EQ(ComponentRegistry::Find("Button")->description.MethodNames(), std::vector<std::string>{"Click"});
}
