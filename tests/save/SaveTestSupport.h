#pragma once

// The fixture of the save tests: a fresh engine (and with it a save manager at its start-of-run
// state) with an active scene "Test", the data folder pointed at a temporary folder, and every log
// line captured.

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "platform/engine/Engine.h"
#include "platform/io/DataFolder.h"
#include "platform/io/FileStore.h"
#include "platform/io/TestFolder.h"
#include "platform/log/Console.h"
#include "save/SaveManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class SaveTest : public ::testing::Test {
protected:
    SaveTest()
    {
        DataFolder::SetPath(folder.path());
        engine.scenes().AddBuiltScene("Test", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Test", LoadSceneMode::Single);
    }
    ~SaveTest() override
    {
        FileStore::ClearFaultHook();
        DataFolder::Reset();
    }

    bool Exists(const std::string& fileName) const { return std::filesystem::exists(folder.File(fileName)); }

    TestFolder folder;
    LogCapture log;
    Engine engine;
    SaveManager& saves = SaveManager::Current();
};
