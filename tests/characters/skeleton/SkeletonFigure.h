#pragma once

// A small skeleton file for the skeleton controller tests, written into a scratch content folder:
// one hand slot with an open and a closed hand, the heroine's two outfit skins, and animations of
// whole-step lengths carrying the events the heroine's controller reacts to. Mixes are cuts except
// Walk -> Idle (0.5 s).

#include "platform/render/RenderTestSupport.h"
#include "platform/skeleton/AnimationReference.h"
#include "platform/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

inline const char* kSkeletonFigure = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "y": 1}],
  "slots": [{"name": "HandLeft", "bone": "arm", "attachment": "Open"}],
  "skins": [
    {"name": "default", "attachments": {"HandLeft": {"Open": {"size": [0.1, 0.1]}, "Closed": {"size": [0.05, 0.05]}}}},
    {"name": "Solenne_Army", "attachments": {}},
    {"name": "Solenne_WorkerOverall", "attachments": {}}],
  "animations": [
    {"name": "Idle", "duration": 2},
    {"name": "Walk", "duration": 1, "events": [{"time": 0.25, "name": "StepF"}, {"time": 0.75, "name": "StepB"}]},
    {"name": "Pick", "duration": 1, "events": [{"time": 0.25, "name": "HandClosed"}, {"time": 0.5, "name": "ActionChange"}]},
    {"name": "StepIn", "duration": 0.5, "events": [{"time": 0.25, "name": "MoveIn"}]},
    {"name": "StepOut", "duration": 0.5, "events": [{"time": 0.25, "name": "MoveOut"}]}],
  "mixes": {"default": 0, "pairs": [{"from": "Walk", "to": "Idle", "duration": 0.5}]}
})";

class SkeletonFigure {
public:
    SkeletonFigure()
    {
        std::filesystem::create_directories(dir.File("skeletons"));
        std::ofstream(dir.File("skeletons/Figure.json")) << kSkeletonFigure;
        SkeletonData::ClearCache();
        EXPECT_FALSE(asset.Set("skeletons/Figure.json", dir.File("")));
    }
    ~SkeletonFigure() { SkeletonData::ClearCache(); }

    AnimationReference Ref(const std::string& name) const { return AnimationReference(asset, name); }

    ScratchDir dir{"hush-skeleton-figure"};
    SkeletonDataAsset asset;
};
