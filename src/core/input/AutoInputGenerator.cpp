#include "core/input/AutoInputGenerator.h"

#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(AutoInputGenerator);

Vector2 AutoInputGenerator::mousePosition{0.0f, 0.0f};

void AutoInputGenerator::Describe(FieldTable<AutoInputGenerator>& t)
{
    t.Field("clickFrequence", &AutoInputGenerator::clickFrequence);
    t.Validate([](const AutoInputGenerator& g, ContentIssues& issues) {
        if (g.clickFrequence.x < 0.0f || g.clickFrequence.y < g.clickFrequence.x)
            issues.Error("clickFrequence", "needs 0 <= shortest <= longest wait");
    });
}

void AutoInputGenerator::Awake()
{
    mousePosition = Vector2(static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2));
}

bool AutoInputGenerator::EscapeKeyPressed() const { return Input::GetKeyDown(KeyCode::Escape); }
