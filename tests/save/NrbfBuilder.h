#pragma once

// Writes streams in the legacy binary object-graph form for the reader's tests: the raw record
// pieces, and a whole progress tree as older versions wrote it (class records with member types,
// a typed array of level records referenced from the root, the level play state boxed as an enum
// object, the second level reusing the first one's class layout).

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class NrbfBuilder {
public:
    NrbfBuilder& U8(std::uint8_t b)
    {
        bytes.push_back(b);
        return *this;
    }
    NrbfBuilder& I32(std::int32_t v)
    {
        std::uint8_t raw[4];
        std::memcpy(raw, &v, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
        return *this;
    }
    NrbfBuilder& Str(const std::string& s)
    {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            bytes.push_back(b);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    NrbfBuilder& Header(std::int32_t rootId) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    NrbfBuilder& Library(std::int32_t id, const std::string& name) { return U8(12).I32(id).Str(name); }
    NrbfBuilder& ObjectString(std::int32_t id, const std::string& s) { return U8(6).I32(id).Str(s); }
    NrbfBuilder& Reference(std::int32_t id) { return U8(9).I32(id); }
    NrbfBuilder& End() { return U8(11); }

    // A level record's class: name (string), playState (enum class), three Int32 counters.
    NrbfBuilder& LevelClass(std::int32_t id, const std::string& name, std::int32_t stringId, std::int32_t enumId,
                            std::int32_t playState, std::int32_t scene, std::int32_t runs, std::int32_t zooms)
    {
        U8(5).I32(id).Str("SaveDataLevelData").I32(5);
        Str("name").Str("playState").Str("currentSceneIndex").Str("runCount").Str("zoomCount");
        U8(1).U8(4).U8(0).U8(0).U8(0);
        Str("LevelData+PlayState").I32(2).U8(8).U8(8).U8(8);
        I32(2);
        ObjectString(stringId, name);
        EnumValue(enumId, playState);
        return I32(scene).I32(runs).I32(zooms);
    }
    // A second level record reusing the layout of the class record classId (and of its enum).
    NrbfBuilder& LevelWithId(std::int32_t id, std::int32_t classId, const std::string& name, std::int32_t stringId,
                             std::int32_t enumId, std::int32_t enumClassId, std::int32_t playState, std::int32_t scene,
                             std::int32_t runs, std::int32_t zooms)
    {
        U8(1).I32(id).I32(classId);
        ObjectString(stringId, name);
        U8(1).I32(enumId).I32(enumClassId).I32(playState);
        return I32(scene).I32(runs).I32(zooms);
    }
    NrbfBuilder& EnumValue(std::int32_t id, std::int32_t value)
    {
        return U8(5).I32(id).Str("LevelData+PlayState").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(value);
    }

    // The root: levelSaveData (a reference to the array arrayId), currentLevelNum, tutorialHasPlayed.
    NrbfBuilder& Root(std::int32_t id, std::int32_t arrayId, std::int32_t currentLevelNum, bool tutorial,
                      bool propertyNames = false)
    {
        auto member = [&](const std::string& n) { return propertyNames ? "<" + n + ">k__BackingField" : n; };
        U8(5).I32(id).Str("SaveDataGameManager").I32(3);
        Str(member("levelSaveData")).Str(member("currentLevelNum")).Str(member("tutorialHasPlayed"));
        U8(4).U8(0).U8(0);
        Str("SaveDataLevelData[]").I32(2).U8(8).U8(1);
        I32(2);
        Reference(arrayId);
        return I32(currentLevelNum).U8(tutorial ? 1 : 0);
    }
    // A typed array of class elements, each given as a reference.
    NrbfBuilder& ClassArray(std::int32_t id, const std::vector<std::int32_t>& elementIds)
    {
        U8(7).I32(id).U8(0).I32(1).I32(static_cast<std::int32_t>(elementIds.size())).U8(4).Str("SaveDataLevelData").I32(2);
        for (std::int32_t e : elementIds) Reference(e);
        return *this;
    }

    // Two levels ("Level0" InProgress at scene 1 with 4 runs and 5 zooms, "Level1" Unplayed),
    // current level 1, tutorial played.
    static std::vector<std::uint8_t> TwoLevelProgress(bool propertyNames = false)
    {
        NrbfBuilder b;
        b.Header(1).Library(2, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
        b.Root(1, 3, 1, true, propertyNames);
        b.ClassArray(3, {4, 5});
        b.LevelClass(4, "Level0", 6, 7, 2, 1, 4, 5);
        b.LevelWithId(5, 4, "Level1", 8, 9, 7, 1, 0, 0, 0);
        b.End();
        return b.bytes;
    }

    std::vector<std::uint8_t> bytes;
};
