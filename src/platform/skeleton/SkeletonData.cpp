/*
 * Turns a JSON document into skeleton data and answers lookups on it. Parse runs the readers in
 * dependency order, bones, slots, skins, animations, then mixes, because each resolves names
 * against what earlier ones stored in the same object. The readers add problems to a shared
 * collector and carry on, so one pass reports many mistakes, and the result reaches the caller
 * only when none were found. The Load overloads, ClearCache and ReleaseUnused all work on one
 * cache shared by the whole process. Playback code then uses the const lookups, which search by
 * name and fall back to the default skin or the default mix.
 */
#include "platform/skeleton/SkeletonData.h"

#include "platform/content/AssetRef.h"
#include "platform/content/ContentFileCache.h"
#include "platform/json/JsonParse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {

// The function-local static is built on first use, so code running during static initialisation
// elsewhere can already load through it. The file limits are fixed at that moment for the whole
// run.
ContentFileCache<SkeletonData>& Cache()
{
    static ContentFileCache<SkeletonData> cache("skeleton data", SkeletonData::kFileLimits);
    return cache;
}

std::string ShowNumber(float v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

// Builds the dotted path that problems are reported under. An empty prefix adds no dot, so a
// top-level key stands alone: "" and "mixes" give "mixes", then "mixes" and "default" give
// "mixes.default".
std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "." + b; }

// Reports keys outside the known list, so a misspelt optional key is refused instead of silently
// leaving its default. A new key must be added to the list at the call as well as read, or files
// using it fail to load.
void CheckKeys(const nlohmann::json& o, std::initializer_list<const char*> known, const std::string& where, ContentProblems& p)
{
    for (const auto& item : o.items()) {
        const std::string& key = item.key();
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
            std::string list;
            for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            p.Add(Join(where, key), "unknown key (known: " + list + ")");
        }
    }
}

// Returns true only when a value was stored. A missing key gives false without a problem, so the
// caller decides whether it is required; a wrong value gives false with a problem. In both cases
// out keeps what it held, which is how the struct defaults survive: a bone without "x" stays at 0.
bool ReadFloat(const nlohmann::json& o, const char* key, const std::string& where, float& out, ContentProblems& p)
{
    const auto it = o.find(key);
    if (it == o.end()) return false;
    float v = 0.0f;
    // The finite check matters to the callers: NaN compares false with everything, so it would
    // slip through range tests such as length < 0.
    if (!JsonNumberToFloat(*it, v) || !std::isfinite(v)) {
        p.Add(Join(where, key), "expected a number, got " + ShowJsonValue(*it));
        return false;
    }
    out = v;
    return true;
}

bool ReadText(const nlohmann::json& o, const char* key, const std::string& where, std::string& out, ContentProblems& p)
{
    const auto it = o.find(key);
    if (it == o.end()) return false;
    if (!it->is_string()) {
        p.Add(Join(where, key), "expected a text, got " + ShowJsonValue(*it));
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Accepts a list whose length lies within minCount..maxCount, both included, and whose items are
// all finite numbers. As with ReadFloat, a missing key is silent and out is replaced only on
// success.
bool ReadNumbers(const nlohmann::json& o, const char* key, const std::string& where, std::size_t minCount,
                 std::size_t maxCount, std::vector<float>& out, ContentProblems& p)
{
    const auto it = o.find(key);
    if (it == o.end()) return false;
    bool ok = it->is_array() && it->size() >= minCount && it->size() <= maxCount;
    std::vector<float> values;
    if (ok)
        for (const auto& n : *it) {
            float v = 0.0f;
            // Once ok is false it stays false, so one bad item refuses the whole list with a
            // single problem.
            ok = ok && JsonNumberToFloat(n, v) && std::isfinite(v);
            values.push_back(v);
        }
    if (!ok) {
        p.Add(Join(where, key), "expected a list of " + std::to_string(minCount) +
                                    (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, got " + ShowJsonValue(*it));
        return false;
    }
    out = std::move(values);
    return true;
}

// Labels a list item for messages, as "bones[2] 'arm'", or just "bones[2]" while its name is
// unknown or empty.
std::string ItemPlace(const char* list, std::size_t i, const std::string& name)
{
    return std::string(list) + "[" + std::to_string(i) + "]" + (name.empty() ? "" : " '" + name + "'");
}

// Reads the "name" of a list item, requiring it to be a non-empty text unique in its list.
std::string ReadName(const nlohmann::json& o, const std::string& where, std::set<std::string>& seen, ContentProblems& p)
{
    std::string name;
    if (!ReadText(o, "name", where, name, p) || name.empty()) {
        if (o.find("name") == o.end() || name.empty()) p.Add(Join(where, "name"), "a non-empty name is required");
        return name;
    }
    // insert reports false when the name is already in the set. The repeated name is still
    // returned, so later problems of that item can be labelled with it.
    if (!seen.insert(name).second) p.Add(Join(where, "name"), "the name '" + name + "' is used twice");
    return name;
}

// Whether a list is within its limit; adds the problem when it is not.
bool WithinLimit(const nlohmann::json& list, std::size_t max, const std::string& where, ContentProblems& p)
{
    if (list.size() <= max) return true;
    p.Add(where, "a list of " + std::to_string(list.size()) + " items is over the limit of " + std::to_string(max));
    return false;
}

// Returns null for a missing list, a value that is not a list, and a list over its limit; only the
// last two add a problem. The pointer refers into doc, so it is valid only while doc lives
// unchanged.
const nlohmann::json* ListOf(const nlohmann::json& doc, const char* key, std::size_t max, ContentProblems& p)
{
    const auto it = doc.find(key);
    if (it == doc.end()) return nullptr;
    if (!it->is_array()) {
        p.Add(key, "expected a list, got " + ShowJsonValue(*it));
        return nullptr;
    }
    return WithinLimit(*it, max, key, p) ? &*it : nullptr;
}

void ReadBones(const nlohmann::json& doc, SkeletonData& out, ContentProblems& p)
{
    const nlohmann::json* list = ListOf(doc, "bones", SkeletonData::kMaxBones, p);
    // Bones are the one required list. A null list whose key exists was already reported by
    // ListOf, so only a missing or an empty list is reported here.
    if (!list || list->empty()) {
        if (!list && doc.find("bones") == doc.end()) p.Add("bones", "at least one bone is required");
        else if (list) p.Add("bones", "at least one bone is required");
        return;
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& b = (*list)[i];
        // The place starts without a name because reading the name can itself fail; it is rebuilt
        // with the name right after, so the remaining messages are easier to find.
        std::string where = ItemPlace("bones", i, "");
        if (!b.is_object()) {
            p.Add(where, "expected an object, got " + ShowJsonValue(b));
            continue;
        }
        BoneData bone;
        bone.name = ReadName(b, where, seen, p);
        where = ItemPlace("bones", i, bone.name);
        CheckKeys(b, {"name", "parent", "x", "y", "rotation", "length"}, where, p);
        std::string parent;
        if (ReadText(b, "parent", where, parent, p)) {
            // The search covers only bones already stored, which enforces parent-first order: a
            // bone naming itself or a later bone gets -1 and a problem. Code walking the bones by
            // index can therefore finish each parent before its children. With "root" stored
            // first, a second bone with parent "root" gets index 0.
            bone.parent = out.FindBone(parent);
            if (bone.parent < 0) p.Add(Join(where, "parent"), "no earlier bone is named '" + parent + "'");
        }
        ReadFloat(b, "x", where, bone.x, p);
        ReadFloat(b, "y", where, bone.y, p);
        ReadFloat(b, "rotation", where, bone.rotation, p);
        if (ReadFloat(b, "length", where, bone.length, p) && bone.length < 0.0f) p.Add(Join(where, "length"), "must not be negative");
        // A bone with problems is stored all the same, so slots, children and timelines naming it
        // still resolve and do not add misleading follow-up problems. The other list readers do
        // the same; Parse discards the data in the end.
        out.bones.push_back(std::move(bone));
    }
}

// Needs the bones to be read first. Slots are optional, but each one must name a bone. Its
// attachment is only stored here, since skins are not known yet; Parse checks it at the end.
void ReadSlots(const nlohmann::json& doc, SkeletonData& out, ContentProblems& p)
{
    const nlohmann::json* list = ListOf(doc, "slots", SkeletonData::kMaxSlots, p);
    if (!list) return;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& s = (*list)[i];
        std::string where = ItemPlace("slots", i, "");
        if (!s.is_object()) {
            p.Add(where, "expected an object, got " + ShowJsonValue(s));
            continue;
        }
        SlotData slot;
        slot.name = ReadName(s, where, seen, p);
        where = ItemPlace("slots", i, slot.name);
        CheckKeys(s, {"name", "bone", "attachment"}, where, p);
        std::string bone;
        if (!ReadText(s, "bone", where, bone, p)) p.Add(Join(where, "bone"), "a bone name is required");
        else if ((slot.bone = out.FindBone(bone)) < 0) p.Add(Join(where, "bone"), "no bone is named '" + bone + "'");
        ReadText(s, "attachment", where, slot.attachment, p);
        out.slots.push_back(std::move(slot));
    }
}

// Fills a box whose defaults are already set, so an omitted key keeps its default.
void ReadBox(const nlohmann::json& a, const std::string& where, BoxAttachment& box, ContentProblems& p)
{
    if (!a.is_object()) {
        p.Add(where, "expected an object, got " + ShowJsonValue(a));
        return;
    }
    CheckKeys(a, {"size", "offset", "rotation", "color"}, where, p);
    std::vector<float> v;
    if (ReadNumbers(a, "size", where, 2, 2, v, p)) {
        box.size = {v[0], v[1]};
        if (v[0] < 0.0f || v[1] < 0.0f) p.Add(Join(where, "size"), "must not be negative");
    }
    if (ReadNumbers(a, "offset", where, 2, 2, v, p)) box.offset = {v[0], v[1]};
    ReadFloat(a, "rotation", where, box.rotation, p);
    // Three numbers give an opaque colour and a fourth sets the alpha: [1, 0, 0] becomes (1, 0, 0,
    // 1).
    if (ReadNumbers(a, "color", where, 3, 4, v, p)) box.color = Color(v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f);
}

// Needs the slots to be read first, because attachments are stored under the slot's index, not its
// name. Reordering data.slots afterwards would attach the boxes to the wrong slots.
void ReadSkins(const nlohmann::json& doc, SkeletonData& out, ContentProblems& p)
{
    const nlohmann::json* list = ListOf(doc, "skins", SkeletonData::kMaxSkins, p);
    if (!list) return;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& s = (*list)[i];
        std::string where = ItemPlace("skins", i, "");
        if (!s.is_object()) {
            p.Add(where, "expected an object, got " + ShowJsonValue(s));
            continue;
        }
        SkinData skin;
        skin.name = ReadName(s, where, seen, p);
        where = ItemPlace("skins", i, skin.name);
        CheckKeys(s, {"name", "attachments"}, where, p);
        const auto it = s.find("attachments");
        if (it != s.end() && !it->is_object()) p.Add(Join(where, "attachments"), "expected an object of slots, got " + ShowJsonValue(*it));
        else if (it != s.end()) {
            // Counts over all the slots of one skin, so splitting attachments among many slots
            // does not get round the limit.
            std::size_t count = 0;
            for (const auto& [slotName, boxes] : it->items()) {
                const std::string slotWhere = Join(where, "attachments." + slotName);
                const int slot = out.FindSlot(slotName);
                if (slot < 0) {
                    p.Add(slotWhere, "no slot is named '" + slotName + "'");
                    continue;
                }
                if (!boxes.is_object()) {
                    p.Add(slotWhere, "expected an object of attachments, got " + ShowJsonValue(boxes));
                    continue;
                }
                count += boxes.size();
                // Checked before this slot's boxes are read, so an oversized set is never copied.
                // With 4000 counted so far, a slot with 96 more reaches 4096 and is accepted; one
                // with 97 ends the skin's attachments here.
                if (count > SkeletonData::kMaxAttachments) {
                    p.Add(Join(where, "attachments"), "a skin may hold at most " + std::to_string(SkeletonData::kMaxAttachments) +
                                                          " attachments");
                    break;
                }
                for (const auto& [boxName, box] : boxes.items()) {
                    BoxAttachment a;
                    a.name = boxName;
                    ReadBox(box, Join(slotWhere, boxName), a, p);
                    skin.attachments[slot][boxName] = a;
                }
            }
        }
        out.skins.push_back(std::move(skin));
    }
}

// The stable sort keeps keys with equal times in file order. Events at the same moment thus keep
// their written order, and two bone keys at one time make a jump from the first value to the
// second.
template <class Key>
void SortKeys(std::vector<Key>& keys)
{
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Checks what timed items share, for bone keys and events alike. The caller skips the item on
// false, so a stored key has a time within 0..duration, both ends included. With a duration of 0
// only time 0 passes.
bool ReadKeyTime(const nlohmann::json& k, const std::string& where, float duration, float& time, ContentProblems& p)
{
    if (!k.is_object()) {
        p.Add(where, "expected an object, got " + ShowJsonValue(k));
        return false;
    }
    if (!ReadFloat(k, "time", where, time, p)) {
        if (k.find("time") == k.end()) p.Add(Join(where, "time"), "a time is required");
        return false;
    }
    if (time < 0.0f || time > duration) {
        p.Add(Join(where, "time"), "must lie within 0..duration (" + ShowNumber(duration) + ")");
        return false;
    }
    return true;
}

// Needs anim.duration to be set already, as key times are checked against it. A bone may have
// either kind of key, both or neither; a timeline with no keys is kept, and RotationAt and
// TranslationAt return false for it.
void ReadBoneTimelines(const nlohmann::json& bones, const std::string& where, const SkeletonData& data, AnimationData& anim, ContentProblems& p)
{
    if (!bones.is_object()) {
        p.Add(where, "expected an object of bones, got " + ShowJsonValue(bones));
        return;
    }
    for (const auto& [boneName, keys] : bones.items()) {
        const std::string boneWhere = Join(where, boneName);
        BoneTimeline t;
        t.bone = data.FindBone(boneName);
        if (t.bone < 0) {
            p.Add(boneWhere, "no bone is named '" + boneName + "'");
            continue;
        }
        if (!keys.is_object()) {
            p.Add(boneWhere, "expected an object with \"rotate\" and/or \"translate\", got " + ShowJsonValue(keys));
            continue;
        }
        CheckKeys(keys, {"rotate", "translate"}, boneWhere, p);
        for (const char* kind : {"rotate", "translate"}) {
            const auto it = keys.find(kind);
            if (it == keys.end()) continue;
            const std::string kindWhere = Join(boneWhere, kind);
            if (!it->is_array()) {
                p.Add(kindWhere, "expected a list of keys, got " + ShowJsonValue(*it));
                continue;
            }
            if (!WithinLimit(*it, SkeletonData::kMaxKeys, kindWhere, p)) continue;
            for (std::size_t i = 0; i < it->size(); ++i) {
                const auto& k = (*it)[i];
                const std::string keyWhere = kindWhere + "[" + std::to_string(i) + "]";
                float time = 0.0f;
                if (!ReadKeyTime(k, keyWhere, anim.duration, time, p)) continue;
                // The first letter is enough to tell "rotate" from "translate". A third kind
                // starting with r would need a fuller test.
                if (kind[0] == 'r') {
                    CheckKeys(k, {"time", "angle"}, keyWhere, p);
                    RotateKey key{time, 0.0f};
                    // Only the time is required. A key without an angle means 0 degrees, that is
                    // the setup rotation; x and y below likewise default to 0.
                    ReadFloat(k, "angle", keyWhere, key.angle, p);
                    t.rotate.push_back(key);
                } else {
                    CheckKeys(k, {"time", "x", "y"}, keyWhere, p);
                    TranslateKey key{time, {}};
                    ReadFloat(k, "x", keyWhere, key.offset.x, p);
                    ReadFloat(k, "y", keyWhere, key.offset.y, p);
                    t.translate.push_back(key);
                }
            }
        }
        // Keys may be written in any order in the file. KeyValue scans for the first later key, so
        // it depends on this sort.
        SortKeys(t.rotate);
        SortKeys(t.translate);
        anim.bones.push_back(std::move(t));
    }
}

// Reads the duration before events and bones, since their times are checked against it. Bones must
// already be stored in out for the timelines to resolve.
void ReadAnimations(const nlohmann::json& doc, SkeletonData& out, ContentProblems& p)
{
    const nlohmann::json* list = ListOf(doc, "animations", SkeletonData::kMaxAnimations, p);
    if (!list) return;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& a = (*list)[i];
        std::string where = ItemPlace("animations", i, "");
        if (!a.is_object()) {
            p.Add(where, "expected an object, got " + ShowJsonValue(a));
            continue;
        }
        AnimationData anim;
        anim.name = ReadName(a, where, seen, p);
        where = ItemPlace("animations", i, anim.name);
        CheckKeys(a, {"name", "duration", "posesPerSecond", "events", "bones"}, where, p);
        // The key is looked up first so that leaving it out is accepted and keeps 0, a new pose
        // every frame. The range test runs only after a successful read.
        if (a.find("posesPerSecond") != a.end() &&
            (!ReadFloat(a, "posesPerSecond", where, anim.posesPerSecond, p) || anim.posesPerSecond < 0.0f ||
             anim.posesPerSecond > SkeletonData::kMostPosesPerSecond)) {
            p.Add(Join(where, "posesPerSecond"), "must lie within 0.." + ShowNumber(SkeletonData::kMostPosesPerSecond));
            anim.posesPerSecond = 0.0f;
        }
        // A duration that is missing, unreadable or out of range leaves 0 in anim.duration. Keys
        // and events with times above 0 are then reported too, so one bad duration can bring
        // several messages.
        if (!ReadFloat(a, "duration", where, anim.duration, p)) {
            if (a.find("duration") == a.end()) p.Add(Join(where, "duration"), "a duration is required");
        } else if (anim.duration < 0.0f) {
            p.Add(Join(where, "duration"), "must not be negative");
            // Exactly 0 is allowed for a still pose, while 0.0005 falls below kMinDuration and is
            // refused in the next branch.
            anim.duration = 0.0f;
        } else if (anim.duration != 0.0f && (anim.duration < SkeletonData::kMinDuration || anim.duration > SkeletonData::kMaxDuration)) {
            p.Add(Join(where, "duration"), "must be 0 or lie within " + ShowNumber(SkeletonData::kMinDuration) + ".." +
                                               ShowNumber(SkeletonData::kMaxDuration) + " seconds, got " +
                                               ShowNumber(anim.duration));
            anim.duration = 0.0f;
        }
        if (const auto it = a.find("events"); it != a.end()) {
            if (!it->is_array()) p.Add(Join(where, "events"), "expected a list, got " + ShowJsonValue(*it));
            else if (WithinLimit(*it, SkeletonData::kMaxEvents, Join(where, "events"), p))
                for (std::size_t e = 0; e < it->size(); ++e) {
                    const auto& ev = (*it)[e];
                    const std::string evWhere = Join(where, "events[" + std::to_string(e) + "]");
                    AnimationEventData event;
                    if (!ReadKeyTime(ev, evWhere, anim.duration, event.time, p)) continue;
                    CheckKeys(ev, {"time", "name"}, evWhere, p);
                    if (!ReadText(ev, "name", evWhere, event.name, p) || event.name.empty())
                        p.Add(Join(evWhere, "name"), "a non-empty event name is required");
                    anim.events.push_back(std::move(event));
                }
            SortKeys(anim.events);
        }
        if (const auto it = a.find("bones"); it != a.end()) ReadBoneTimelines(*it, Join(where, "bones"), out, anim, p);
        out.animations.push_back(std::move(anim));
    }
}

// Runs after the animations, because both names of a pair must already exist. Pairs are
// directional: a mix from A to B says nothing about B to A.
void ReadMixes(const nlohmann::json& doc, SkeletonData& out, ContentProblems& p)
{
    const auto it = doc.find("mixes");
    if (it == doc.end()) return;
    if (!it->is_object()) {
        p.Add("mixes", "expected an object with \"default\" and \"pairs\", got " + ShowJsonValue(*it));
        return;
    }
    CheckKeys(*it, {"default", "pairs"}, "mixes", p);
    // The default mix applies when no pair matches. It is optional and stays 0 when left out.
    if (ReadFloat(*it, "default", "mixes", out.defaultMix, p) &&
        (out.defaultMix < 0.0f || out.defaultMix > SkeletonData::kMaxDuration)) {
        p.Add("mixes.default", "must lie within 0.." + ShowNumber(SkeletonData::kMaxDuration) + " seconds");
        out.defaultMix = 0.0f;
    }
    const auto pairs = it->find("pairs");
    if (pairs == it->end()) return;
    if (!pairs->is_array()) {
        p.Add("mixes.pairs", "expected a list, got " + ShowJsonValue(*pairs));
        return;
    }
    if (!WithinLimit(*pairs, SkeletonData::kMaxMixes, "mixes.pairs", p)) return;
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        const auto& m = (*pairs)[i];
        const std::string where = "mixes.pairs[" + std::to_string(i) + "]";
        if (!m.is_object()) {
            p.Add(where, "expected an object, got " + ShowJsonValue(m));
            continue;
        }
        CheckKeys(m, {"from", "to", "duration"}, where, p);
        std::string from, to;
        float duration = 0.0f;
        // Gathers the result of all three members instead of leaving at the first failure, so a
        // pair with two wrong names reports both.
        bool ok = true;
        for (auto [key, name] : {std::pair{"from", &from}, std::pair{"to", &to}}) {
            if (!ReadText(m, key, where, *name, p)) {
                if (m.find(key) == m.end()) p.Add(Join(where, key), "an animation name is required");
                ok = false;
            } else if (!out.FindAnimation(*name)) {
                p.Add(Join(where, key), "no animation is named '" + *name + "'");
                ok = false;
            }
        }
        if (!ReadFloat(m, "duration", where, duration, p) || duration < 0.0f || duration > SkeletonData::kMaxDuration) {
            p.Add(Join(where, "duration"), "a duration within 0.." + ShowNumber(SkeletonData::kMaxDuration) + " seconds is required");
            ok = false;
        }
        // A pair listed twice is not a problem; the later duration replaces the earlier one.
        if (ok) out.mixes[{from, to}] = duration;
    }
}

// Linear interpolation between the two keys around time; the first and last keys hold outside them.
template <class Key, class Value, class Get>
bool KeyValue(const std::vector<Key>& keys, float time, Value& out, Get get)
{
    // Without keys out is left untouched, so the caller must look at the result before using the
    // value.
    if (keys.empty()) return false;
    if (time <= keys.front().time) {
        out = get(keys.front());
        return true;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The strict comparison picks the last key at or before time as a. As b.time is then
        // greater than time and a.time is not, the divisor below is above zero, even when several
        // keys share one time.
        if (time < keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float t = (time - a.time) / (b.time - a.time);
            // With angle 0 at time 0 and 90 at time 2, time 0.5 gives t = 0.25 and 22.5 degrees.
            // Angles are blended as plain numbers with no wrapping: halfway from 350 to 10 is 180.
            out = get(a) + (get(b) - get(a)) * t;
            return true;
        }
    }
    out = get(keys.back());
    return true;
}

} // namespace

// Looks only in this skin, with no fallback. The pointer refers into the map, so it must not
// outlive the skeleton data.
const BoxAttachment* SkinData::Find(int slot, std::string_view attachment) const
{
    const auto s = attachments.find(slot);
    if (s == attachments.end()) return nullptr;
    const auto a = s->second.find(attachment);
    return a == s->second.end() ? nullptr : &a->second;
}

bool AnimationData::RotationAt(const BoneTimeline& t, float time, float& angle) const
{
    return KeyValue(t.rotate, time, angle, [](const RotateKey& k) { return k.angle; });
}

bool AnimationData::TranslationAt(const BoneTimeline& t, float time, Vector2& offset) const
{
    return KeyValue(t.translate, time, offset, [](const TranslateKey& k) { return k.offset; });
}

// Returns the first match as a pointer into the vector, which changes to that vector would
// invalidate. The search is linear, so a caller asking every frame may prefer to keep the result.
const AnimationData* SkeletonData::FindAnimation(std::string_view name) const
{
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

const SkinData* SkeletonData::FindSkin(std::string_view name) const
{
    for (const auto& s : skins)
        if (s.name == name) return &s;
    return nullptr;
}

// The index returned is the key of SkinData::attachments, so results can be passed straight to
// FindAttachment.
int SkeletonData::FindSlot(std::string_view name) const
{
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindBone(std::string_view name) const
{
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

float SkeletonData::GetMix(std::string_view from, std::string_view to) const
{
    // A listed pair wins even when its duration is 0, so a file can force an instant switch
    // between two animations while defaultMix is longer.
    const auto it = mixes.find(std::pair<std::string, std::string>(from, to));
    return it == mixes.end() ? defaultMix : it->second;
}

const BoxAttachment* SkeletonData::FindAttachment(int slot, std::string_view name, const SkinData* skin) const
{
    // An empty name is how a slot shows nothing, so it gives null before any skin is searched.
    if (name.empty()) return nullptr;
    // The fallback works per attachment: a skin needs to hold only the boxes it changes, and the
    // rest come from the default skin. A null skin means the default skin alone.
    if (skin)
        if (const BoxAttachment* a = skin->Find(slot, name)) return a;
    const SkinData* shared = DefaultSkin();
    return shared ? shared->Find(slot, name) : nullptr;
}

GameError SkeletonData::Parse(const nlohmann::json& document, const std::string& file, SkeletonData& out)
{
    ContentProblems problems(file);
    SkeletonData data;
    data.path = file;
    // Returns at once, because the readers below look up keys and would have nothing to find in a
    // list or a plain value.
    if (!document.is_object()) {
        problems.Add("", "expected an object with \"bones\", \"slots\", \"skins\" and \"animations\", got " + ShowJsonValue(document));
        return GameError(problems.Joined(), ErrorCode::Malformed);
    }
    CheckKeys(document, {"bones", "slots", "skins", "animations", "mixes"}, "", problems);
    ReadBones(document, data, problems);
    ReadSlots(document, data, problems);
    ReadSkins(document, data, problems);
    ReadAnimations(document, data, problems);
    ReadMixes(document, data, problems);
    // Runs last because slots are read before skins. The setup attachment must exist for this slot
    // in at least one skin, not in each, so FindAttachment can still return null under another
    // skin.
    for (std::size_t i = 0; i < data.slots.size(); ++i) {
        const SlotData& slot = data.slots[i];
        if (slot.attachment.empty()) continue;
        const bool somewhere = std::any_of(data.skins.begin(), data.skins.end(),
                                           [&](const SkinData& s) { return s.Find(static_cast<int>(i), slot.attachment); });
        if (!somewhere) problems.Add(ItemPlace("slots", i, slot.name) + ".attachment", "no skin has an attachment '" + slot.attachment + "' for this slot");
    }
    if (!problems.empty()) return GameError(problems.Joined(), ErrorCode::Malformed);
    // Reached only without problems, so on failure the caller's object is unchanged and never half
    // filled.
    out = std::move(data);
    return {};
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& contentPath, GameError& error)
{
    return Cache().Load(contentPath, error);
}

// Uses the same cache object as the path overload, so ClearCache and ReleaseUnused cover data
// loaded either way.
std::shared_ptr<const SkeletonData> SkeletonData::Load(const SkeletonDataAsset& ref, GameError& error)
{
    return Cache().LoadRef(ref, error);
}

void SkeletonData::ClearCache()
{
    Cache().Clear();
}

int SkeletonData::ReleaseUnused() { return Cache().ReleaseUnused(); }
