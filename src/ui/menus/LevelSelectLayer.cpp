/*
 * Finds the level select manager above the layer and builds the table of three layouts from its
 * shared settings. The table is built on the first request and then kept, so the settings must be
 * reachable before that; otherwise the defaults stay, and later changes to the settings do not
 * reach it.
 */
#include "ui/menus/LevelSelectLayer.h"

#include "platform/scene/GameObject.h"
#include "ui/menus/LevelSelectManager.h"
#include "ui/settings/SettingsLevelSelectAll.h"

::LevelSelectManager* LevelSelectLayer::LevelSelectManager()
{
    if (!_mainMenuManager) _mainMenuManager = gameObject()->GetComponentInParent<::LevelSelectManager>(true);
    return _mainMenuManager.Get();
}

const std::array<LevelSelectLayout, 3>& LevelSelectLayer::Layouts()
{
    if (!_layouts) {
        ::LevelSelectManager* manager = LevelSelectManager();
        const SettingsLevelSelectAll defaults;
        const SettingsLevelSelectAll* shared = manager && manager->SharedSettings() ? manager->SharedSettings() : &defaults;
        using Type = LevelSelectLayout::Type;
        std::array<LevelSelectLayout, 3> table;
        // Each layout sits at the index of its own type, which LayoutFromType relies on.
        table[static_cast<int>(Type::ZoomIn)] = {Type::ZoomIn, shared->buttonNormalScale, shared->buttonNormalScale, false};
        table[static_cast<int>(Type::Normal)] = {Type::Normal, shared->buttonNormalScale, shared->buttonFocusScale, true};
        table[static_cast<int>(Type::ZoomOut)] = {Type::ZoomOut, shared->buttonNormalScale, shared->buttonFocusMaxScale, false};
        _layouts = table;
    }
    return *_layouts;
}

LevelSelectLayout LevelSelectLayer::LayoutFromType(LevelSelectLayout::Type type)
{
    const int index = static_cast<int>(type);
    // A value outside 0 to 2 yields a default layout instead of a read past the table.
    if (index < 0 || index >= 3) return {};
    return Layouts()[static_cast<size_t>(index)];
}
