/*
 * Makes the authored switches of a build readable as content and carries its list of level states
 * over to the game's levels. Entries and levels are matched by list position throughout, never by
 * name: GetLevetState hands out the states in that order, InitLevels writes them to the levels,
 * and UpdateLevelTests rebuilds the list from the manager's hierarchy. Reordering the levels
 * therefore changes which state each one receives.
 */
#include "core/game/BuildSettings.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_ENUM(BuildSettings::PC_Store, {{"Steam", BuildSettings::PC_Store::Steam},
                                             {"GOG", BuildSettings::PC_Store::GOG},
                                             {"Dummy", BuildSettings::PC_Store::Dummy},
                                             {"SteamDemo", BuildSettings::PC_Store::SteamDemo}});
HUSH_REGISTER_ENUM(BuildSettings::MainMenu,
                   {{"LevelSelect", BuildSettings::MainMenu::LevelSelect}, {"DemoMenu", BuildSettings::MainMenu::DemoMenu}});
HUSH_REGISTER_ENUM(BuildSettings::Environment, {{"Development", BuildSettings::Environment::Development},
                                                {"Production", BuildSettings::Environment::Production},
                                                {"BetaTest", BuildSettings::Environment::BetaTest}});
HUSH_REGISTER_COMPONENT(BuildSettings);

// The switch has no default case; a value outside the enumeration falls through to the last return
// and counts as development.
std::string EnvironmentServicesName(BuildSettings::Environment environment)
{
    switch (environment) {
    case BuildSettings::Environment::Development: return "development";
    case BuildSettings::Environment::Production: return "production";
    case BuildSettings::Environment::BetaTest: return "betatest";
    }
    return "development";
}

void BuildSettings::LevelTest::Describe(FieldTable<LevelTest>& t)
{
    t.Field("name", &LevelTest::name);
    t.Field("playState", &LevelTest::playState);
}

void BuildSettings::Describe(FieldTable<BuildSettings>& t)
{
    t.Field("ReleaseBuild", &BuildSettings::ReleaseBuild);
    t.Field("demoBuild", &BuildSettings::demoBuild);
    t.Field("mobilePlatform", &BuildSettings::mobilePlatform);
    t.Field("pcStore", &BuildSettings::pcStore);
    t.Field("buildNumber", &BuildSettings::buildNumber);
    t.Field("mainMenu", &BuildSettings::mainMenu);
    t.Field("showMenuButton", &BuildSettings::showMenuButton);
    t.Field("StartLevelIndex", &BuildSettings::StartLevelIndex);
    t.Field("alwaysUseIntroTimeline", &BuildSettings::alwaysUseIntroTimeline);
    t.Field("levelSettings", &BuildSettings::levelSettings);
    t.Field("showFeedbackButton", &BuildSettings::showFeedbackButton);
    t.Field("ingameCheatMenu", &BuildSettings::ingameCheatMenu);
    t.Field("filterConsoleDebug", &BuildSettings::filterConsoleDebug);
    t.Field("betaDebugOn", &BuildSettings::betaDebugOn);
    t.Field("saveGameProgress", &BuildSettings::saveGameProgress);
    t.Field("gameSaveVersion", &BuildSettings::gameSaveVersion);
    t.Field("saveLevelProgress", &BuildSettings::saveLevelProgress);
    t.Field("levelSaveVersion", &BuildSettings::levelSaveVersion);
    t.Field("analyticsOn", &BuildSettings::analyticsOn);
    t.Field("servicesEnvironment", &BuildSettings::servicesEnvironment);
    t.Field("aspectRatio", &BuildSettings::aspectRatio);
    // Zero passes both checks: start level 0 is the first list position, and an aspect ratio of 0
    // by 0 is the field's own default. The upper end of StartLevelIndex is not checked here
    // because the number of levels is unknown to the settings; GameManager logs an error when no
    // level is found there.
    t.Validate([](const BuildSettings& settings, ContentIssues& issues) {
        if (settings.StartLevelIndex < 0) issues.Error("StartLevelIndex", "must not be negative");
        if (settings.aspectRatio.x < 0.0f || settings.aspectRatio.y < 0.0f)
            issues.Error("aspectRatio", "must not be negative");
    });
}

std::vector<LevelData::PlayState> BuildSettings::GetLevetState() const
{
    std::vector<LevelData::PlayState> states;
    states.reserve(levelSettings.size());
    for (const auto& entry : levelSettings) states.push_back(entry.playState);
    return states;
}

// The index runs over the levels, and a null level still uses up its position. With five levels
// and three entries, levels 0 to 2 are set from entries 0 to 2, while levels 3 and 4 get a warning
// and are neither readied nor changed.
void BuildSettings::InitLevels(const std::vector<LevelData*>& levels)
{
    for (std::size_t i = 0; i < levels.size(); ++i) {
        LevelData* level = levels[i];
        if (!level) continue;
        if (i >= levelSettings.size()) {
            Debug::LogWarning("InitLevels no levelSettings entry for level " + level->name() + "; it keeps " +
                              PlayStateName(level->playState));
            continue;
        }
        level->MakeReadyToRestart();
        // Written straight to the field after the level has been readied, so the entry's state is
        // the one that stands at the end.
        level->playState = levelSettings[i].playState;
        Debug::Log("Level " + level->name() + " " + PlayStateName(level->playState));
    }
}

void BuildSettings::UpdateLevelTests()
{
    GameManager* gm = gameObject()->GetComponentInParent<GameManager>(true);
    // The manager above this object is preferred; the registered instance serves settings that do
    // not sit under one.
    if (!gm) gm = GameManager::Instance();
    if (!gm) return;
    // Built in a separate list because the old entries are still read while the new ones are made.
    std::vector<LevelTest> rebuilt;
    for (LevelData* level : gm->gameObject()->GetComponentsInChildren<LevelData>(false)) {
        LevelTest entry;
        entry.name = level->name();
        Debug::Log(entry.name);
        // The size of the new list is the position of the level in hand. With two old entries, the
        // first two levels take over states 0 and 1; for the third the size is 2, no old entry is
        // left, and it starts Locked. Old entries beyond the number of levels are dropped.
        entry.playState = rebuilt.size() < levelSettings.size() ? levelSettings[rebuilt.size()].playState
                                                                : LevelData::PlayState::Locked;
        rebuilt.push_back(entry);
    }
    levelSettings = std::move(rebuilt);
}
