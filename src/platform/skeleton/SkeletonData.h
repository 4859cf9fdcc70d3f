#pragma once

// The read-only description of one skeleton kind, loaded from a JSON file under content/skeletons/
// (format in docs/engine-skeleton.md): bones in parent-first order, slots in draw order, skins of
// coloured box attachments, animations with bone keys and timed events, and the mix durations.
// Loaded data is cached per file for the whole run and shared by every skeleton that uses it.

#include "platform/base/GameError.h"
#include "platform/json/JsonParse.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SkeletonDataAsset;

struct BoneData {
    std::string name;
    int parent = -1; // index of an earlier bone; -1 for a root
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f; // degrees, counter-clockwise
    float length = 0.0f;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment; // shown in the setup pose; empty for nothing
};

// A coloured box drawn in its bone's space: centred on offset, turned by rotation.
struct BoxAttachment {
    std::string name;
    Vector2 size = {0.1f, 0.1f};
    Vector2 offset;
    float rotation = 0.0f;
    Color color = Color::white();
};

struct SkinData {
    std::string name;
    // Keyed by slot index, then attachment name.
    std::map<int, std::map<std::string, BoxAttachment, std::less<>>> attachments;

    const BoxAttachment* Find(int slot, std::string_view attachment) const;
};

struct AnimationEventData {
    float time = 0.0f;
    std::string name;
};

struct RotateKey {
    float time = 0.0f;
    float angle = 0.0f; // degrees added to the setup rotation
};

struct TranslateKey {
    float time = 0.0f;
    Vector2 offset; // added to the setup position
};

struct BoneTimeline {
    int bone = 0;
    std::vector<RotateKey> rotate;       // sorted by time
    std::vector<TranslateKey> translate; // sorted by time
};

struct AnimationData {
    std::string name;
    float duration = 0.0f;
    // How many poses a second the animation shows, each held until the next (0: a new pose every
    // frame). A figure drawn in whole pixels looks the same, and a still scene need not be drawn
    // again between its poses.
    float posesPerSecond = 0.0f;
    std::vector<AnimationEventData> events; // sorted by time (stable)
    std::vector<BoneTimeline> bones;

    // Linear key values at an animation time; false when the bone has no key of that kind.
    bool RotationAt(const BoneTimeline& t, float time, float& angle) const;
    bool TranslationAt(const BoneTimeline& t, float time, Vector2& offset) const;
};

class SkeletonData {
public:
    // An animation lasts 0 seconds or kMinDuration..kMaxDuration; a mix lasts 0..kMaxDuration.
    // Loading refuses other values, so a looping animation never divides by a vanishing duration.
    static constexpr float kMinDuration = 0.001f;
    static constexpr float kMaxDuration = 3600.0f;
    static constexpr float kMostPosesPerSecond = 1000.0f;
    // The most of each list a file may hold (keys and events per animation and bone, attachments
    // per skin); a longer list refuses the file. Name lookups are linear, so these keep them short.
    static constexpr std::size_t kMaxBones = 512;
    static constexpr std::size_t kMaxSlots = 512;
    static constexpr std::size_t kMaxSkins = 64;
    static constexpr std::size_t kMaxAttachments = 4096;
    static constexpr std::size_t kMaxAnimations = 1024;
    static constexpr std::size_t kMaxKeys = 10000;
    static constexpr std::size_t kMaxEvents = 10000;
    static constexpr std::size_t kMaxMixes = 4096;

    std::string path; // the content path it was read from, for messages
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;
    std::vector<AnimationData> animations;
    float defaultMix = 0.0f;
    // Keyed by (from, to) animation names.
    std::map<std::pair<std::string, std::string>, float, std::less<>> mixes;

    // Lookups by name; null (or -1) when there is none.
    const AnimationData* FindAnimation(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    int FindBone(std::string_view name) const;
    // The skin named "default", whose attachments every skin shares; null when there is none.
    const SkinData* DefaultSkin() const { return FindSkin("default"); }
    // The pair mix from one animation to another, else the default mix.
    float GetMix(std::string_view from, std::string_view to) const;
    // The attachment of that name for a slot: from the skin first, then the default skin.
    const BoxAttachment* FindAttachment(int slot, std::string_view name, const SkinData* skin) const;

    // The limits its files are parsed under.
    static constexpr JsonLimits kFileLimits{8u * 1024u * 1024u, 64};

    // Reads a parsed document. On error the message lists every problem, one per line, as
    // "<file>: animations[1] 'Walk': events[0].time: must lie within 0..duration (1.2)".
    static GameError Parse(const nlohmann::json& document, const std::string& file, SkeletonData& out);
    // Loads (once per file, then from the cache) the skeleton data of a reference or content path.
    static std::shared_ptr<const SkeletonData> Load(const SkeletonDataAsset& ref, GameError& error);
    static std::shared_ptr<const SkeletonData> Load(const std::string& contentPath, GameError& error);
    // Forgets every cached skeleton (tests, content reloads).
    static void ClearCache();
    // Forgets the cached skeletons no skeleton or animation state holds; returns how many went.
    static int ReleaseUnused();
};
