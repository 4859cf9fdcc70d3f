#pragma once

// A content folder under the system temporary folder for one test, with the content root pointed
// at it (restored afterwards), and a fresh engine with an empty active scene.

#include "platform/content/BuildList.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

class ContentTest : public ::testing::Test {
protected:
    ContentTest()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "hush-content-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) root = made;
        previousRoot = ContentRoot::Get();
        ContentRoot::Set(root);
        engine.scenes().AddBuiltScene("Empty", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Empty", LoadSceneMode::Single);
    }
    ~ContentTest() override
    {
        ContentRoot::Set(previousRoot);
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }

    // Writes a content file, making its folders.
    void Write(std::string_view relative, std::string_view text) const
    {
        const auto path = std::filesystem::path(root) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Builds a scene file into a throwaway scene and returns its error lines.
    std::vector<std::string> SceneErrors(const std::string& file) const
    {
        ContentReport report;
        LoadedScene scratch(0, "Scratch", file, -1, false);
        SceneLoader::BuildScene(root, file, scratch, report);
        return report.lines();
    }

    std::string root;
    std::string previousRoot;
    Engine engine;
};
