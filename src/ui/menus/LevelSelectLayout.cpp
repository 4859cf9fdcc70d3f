/*
 * Ties the enum values to their names and formats a layout as one line of text. The two name
 * functions read the tables registered at the top, so a value added to either enum needs an entry
 * there too.
 */
#include "ui/menus/LevelSelectLayout.h"

#include "platform/content/EnumTable.h"

#include <sstream>

HUSH_REGISTER_ENUM(LevelSelectPlayOptions, {{"Play", LevelSelectPlayOptions::Play},
                                            {"Continue", LevelSelectPlayOptions::Continue},
                                            {"Restart", LevelSelectPlayOptions::Restart}});
HUSH_REGISTER_ENUM(LevelSelectLayout::Type, {{"ZoomIn", LevelSelectLayout::Type::ZoomIn},
                                             {"ZoomOut", LevelSelectLayout::Type::ZoomOut},
                                             {"Normal", LevelSelectLayout::Type::Normal},
                                             {"numLayouts", LevelSelectLayout::Type::numLayouts}});

std::string PlayOptionsName(LevelSelectPlayOptions option) { return EnumToString(option); }

std::string LayoutTypeName(LevelSelectLayout::Type type) { return EnumToString(type); }

std::string LevelSelectLayout::ToString() const
{
    std::ostringstream out;
    // fadeIn is spelled out in words because a stream prints a bool as 1 or 0 by default.
    out << "type: " << LayoutTypeName(layoutType) << ", fadeIn: " << (fadeIn ? "True" : "False")
        << ", buttonSize: " << buttonScale << ", buttonSizeFocus: " << buttonFocusScale;
    return out.str();
}
