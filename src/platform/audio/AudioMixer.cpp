/*
 * Builds a mixer from JSON text, or as a bare Master group, and then moves its group volumes by
 * script calls and timed blends. Loading fills groups, then parameters, then snapshots, because
 * each part looks up what the one before it made. Once loaded, a parameter reaches its group's
 * volume through Apply, whether SetFloat, ClearFloat or a transition changes it, and its scripted
 * flag keeps transitions away. Snapshot values and transition targets are matched to parameters by
 * index alone, so the parameter list must keep its order once snapshots exist.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentRoot.h"
#include "platform/json/JsonParse.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>

namespace {

// Below this gain a group counts as silent, at -80 dB.
constexpr float kSilentGain = 1e-4f;

// std::clamp must not be given a NaN, so NaN becomes -80 dB, which is silence, before the clamp is
// reached.
float ClampDb(float dB) { return std::isnan(dB) ? AudioMixer::kMinDb : std::clamp(dB, AudioMixer::kMinDb, AudioMixer::kMaxDb); }

} // namespace

// Reads one mixer file into a mixer, stopping at the first problem.
class MixerFileReader {
public:
    MixerFileReader(AudioMixer& mixer, const std::string& source) : mixer_(mixer), source_(source) {}

    // False (error() tells why) at the first problem.
    bool Read(const nlohmann::json& doc)
    {
        if (!doc.is_object()) return Fail("", "a mixer file holds an object with \"groups\"");
        if (!OnlyKeys(doc, "", {"groups", "parameters", "snapshots"})) return false;
        const auto groups = doc.find("groups");
        // Exactly one root is accepted, which is what lets the first entry of groups_ stand for
        // Master everywhere else.
        if (groups == doc.end() || !groups->is_array() || groups->size() != 1)
            return Fail("groups", "must be a list holding the one root group, \"Master\"");
        if (!ReadGroup((*groups)[0], "groups[0]", nullptr, 1)) return false;
        // Checked after the whole tree is read, so a fault deeper down is reported before a wrong
        // root name. front() is valid here because a ReadGroup that succeeds has added its group.
        if (mixer_.groups_.front()->name() != "Master") return Fail("groups[0].name", "the root group must be named \"Master\"");
        // Parameters must be read before snapshots: a snapshot copies their initial values and
        // resolves its keys against the finished list. Either section may be missing.
        if (const auto p = doc.find("parameters"); p != doc.end() && !ReadParameters(*p)) return false;
        if (const auto s = doc.find("snapshots"); s != doc.end() && !ReadSnapshots(*s)) return false;
        return true;
    }
    const GameError& error() const { return error_; }

private:
    // Returns false so that a caller can record the error and leave in one statement.
    bool Fail(const std::string& where, const std::string& what)
    {
        error_ = GameError(source_ + ": " + (where.empty() ? "" : where + ": ") + what, ErrorCode::Malformed);
        return false;
    }

    // Refuses unlisted keys, so a misspelt optional key such as "volum" fails the load instead of
    // silently leaving the default in place.
    bool OnlyKeys(const nlohmann::json& object, const std::string& where, std::initializer_list<const char*> keys)
    {
        for (const auto& item : object.items()) {
            const std::string& key = item.key();
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) {
                std::string known;
                for (const char* k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
                return Fail(where.empty() ? key : where + "." + key, "unknown key (keys: " + known + ")");
            }
        }
        return true;
    }

    bool ReadName(const nlohmann::json& object, const std::string& where, std::string& out)
    {
        const auto n = object.find("name");
        if (n == object.end() || !n->is_string() || n->get<std::string>().empty()) {
            return Fail(where + ".name", "a non-empty text is required");
        }
        out = n->get<std::string>();
        return true;
    }

    bool ReadDb(const nlohmann::json& value, const std::string& where, float& out)
    {
        if (!value.is_number()) {
            return Fail(where, "expected a number of decibels, got " + value.dump());
        }
        // The range is tested on the double, before narrowing to float, and out is written only
        // once the value has passed.
        const double v = value.get<double>();
        if (!(v >= AudioMixer::kMinDb && v <= AudioMixer::kMaxDb)) {
            return Fail(where, "decibels go from -80 to 20, got " + value.dump());
        }
        out = static_cast<float>(v);
        return true;
    }

    // Adds the group before descending, which keeps groups_ in parent-first order and gives the
    // children a parent to point to. The root is read at depth 1, so depth 16 is accepted and 17
    // refused.
    bool ReadGroup(const nlohmann::json& entry, const std::string& where, AudioMixerGroup* parent, int depth)
    {
        if (!entry.is_object()) return Fail(where, "a group is an object with a \"name\"");
        if (!OnlyKeys(entry, where, {"name", "volume", "children"})) return false;
        if (depth > AudioMixer::kMaxGroupDepth) return Fail(where, "groups nest at most 16 deep");
        if (mixer_.groups_.size() >= AudioMixer::kMaxGroups) return Fail(where, "a mixer has at most 256 groups");
        std::string name;
        if (!ReadName(entry, where, name)) return false;
        // '/' separates the names in a path, so a name holding one could be mistaken for a path in
        // FindGroup.
        if (name.find('/') != std::string::npos) return Fail(where + ".name", "a group name has no '/'");
        // The search covers every group read so far, not just siblings, so a name is unique in the
        // whole mixer and a parameter can refer to its group by name alone.
        if (mixer_.FindGroup(name)) return Fail(where + ".name", "a second group named '" + name + "'");
        AudioMixerGroup* group = mixer_.AddGroup(name, parent);
        // Read straight into the group; without a "volume" key it stays at 0 dB, a gain of 1.
        if (const auto v = entry.find("volume"); v != entry.end() && !ReadDb(*v, where + ".volume", group->volumeDb_))
            return false;
        const auto children = entry.find("children");
        if (children == entry.end()) return true;
        if (!children->is_array()) return Fail(where + ".children", "must be a list of groups");
        for (std::size_t i = 0; i < children->size(); ++i)
            if (!ReadGroup((*children)[i], where + ".children[" + std::to_string(i) + "]", group, depth + 1)) return false;
        return true;
    }

    bool ReadParameters(const nlohmann::json& list)
    {
        if (!list.is_array()) return Fail("parameters", "must be a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = "parameters[" + std::to_string(i) + "]";
            const nlohmann::json& entry = list[i];
            if (!entry.is_object()) return Fail(where, "a parameter is an object with \"name\" and \"group\"");
            if (!OnlyKeys(entry, where, {"name", "group", "value"})) return false;
            AudioMixer::Parameter p;
            if (!ReadName(entry, where, p.name)) return false;
            if (mixer_.FindParameter(p.name)) return Fail(where + ".name", "a second parameter named '" + p.name + "'");
            const auto g = entry.find("group");
            if (g == entry.end() || !g->is_string()) return Fail(where + ".group", "the name of a group is required");
            p.group = mixer_.FindGroup(g->get<std::string>());
            if (!p.group) return Fail(where + ".group", "no group named '" + g->get<std::string>() + "'");
            // Two parameters on one group would overwrite each other's volume, so each group has
            // at most one driver.
            for (const auto& other : mixer_.parameters_)
                if (other.group == p.group)
                    return Fail(where + ".group", "group '" + p.group->name() + "' is already driven by '" + other.name + "'");
            // The group's own volume is the default, and a "value" overrides it and is written
            // back to the group. A group at -6 dB with a parameter value of -12 therefore starts
            // at -12.
            p.initial = p.group->volumeDb_;
            if (const auto v = entry.find("value"); v != entry.end() && !ReadDb(*v, where + ".value", p.initial)) return false;
            p.value = p.initial;
            p.group->volumeDb_ = p.initial;
            mixer_.parameters_.push_back(std::move(p));
        }
        return true;
    }

    bool ReadSnapshots(const nlohmann::json& list)
    {
        if (!list.is_array()) return Fail("snapshots", "must be a list");
        if (list.size() > AudioMixer::kMaxSnapshots)
            return Fail("snapshots", "a mixer has at most " + std::to_string(AudioMixer::kMaxSnapshots) + " snapshots, got " +
                                         std::to_string(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = "snapshots[" + std::to_string(i) + "]";
            const nlohmann::json& entry = list[i];
            if (!entry.is_object()) return Fail(where, "a snapshot is an object with \"name\" and \"values\"");
            if (!OnlyKeys(entry, where, {"name", "values"})) return false;
            auto snapshot = std::make_unique<AudioMixerSnapshot>();
            snapshot->mixer_ = &mixer_;
            if (!ReadName(entry, where, snapshot->name_)) return false;
            if (mixer_.FindSnapshot(snapshot->name_)) return Fail(where + ".name", "a second snapshot named '" + snapshot->name_ + "'");
            // Starting from the initial values gives every parameter a slot, so a snapshot that
            // names only some of them takes the rest back to their initial values.
            for (const auto& p : mixer_.parameters_) snapshot->values_.push_back(p.initial);
            if (const auto values = entry.find("values"); values != entry.end()) {
                if (!values->is_object()) return Fail(where + ".values", "must map parameter names to decibels");
                for (const auto& item : values->items()) {
                    const std::string& key = item.key();
                    const nlohmann::json& value = item.value();
                    const auto& params = mixer_.parameters_;
                    // The distance of the match from begin() is the parameter's index, and so its
                    // slot in values_.
                    const auto it = std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.name == key; });
                    if (it == params.end()) return Fail(where + ".values." + key, "no parameter of that name");
                    if (!ReadDb(value, where + ".values." + key, snapshot->values_[static_cast<std::size_t>(it - params.begin())]))
                        return false;
                }
            }
            mixer_.snapshots_.push_back(std::move(snapshot));
        }
        return true;
    }

    AudioMixer& mixer_;
    // Held by reference, so the string must outlive the reader.
    const std::string& source_;
    GameError error_;
};

// On a group driven by a parameter this lasts only until the next Apply, which overwrites it; the
// parameter's own value does not change here.
void AudioMixerGroup::SetVolumeDb(float dB) { volumeDb_ = ClampDb(dB); }

float AudioMixerGroup::volume() const { return AudioMixer::DbToLinear(volumeDb_); }

// Multiplies linear gains up to the root, which amounts to adding decibels: a group at -6 dB under
// a parent at -6 dB gives about 0.501 * 0.501 = 0.251. One group at -80 dB anywhere on the way
// makes the result 0.
float AudioMixerGroup::effectiveVolume() const
{
    float gain = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= g->volume();
    return gain;
}

// The names come in the mixer's parameter order, so the index of a name is also the index of its
// value. dB is left untouched when the name is not found.
bool AudioMixerSnapshot::GetValue(std::string_view parameter, float& dB) const
{
    const auto names = mixer_->parameterNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == parameter) {
            dB = values_[i];
            return true;
        }
    return false;
}

void AudioMixerSnapshot::TransitionTo(float seconds)
{
    // With a single weight of 1 the weighted mean is just this snapshot's values.
    mixer_->TransitionToSnapshots({this}, {1.0f}, seconds);
}

float AudioMixer::DbToLinear(float dB)
{
    const float clamped = ClampDb(dB);
    // The formula would give 0.0001 at the floor; returning 0 makes -80 dB true silence. Above it,
    // 0 dB gives 1 and 20 dB gives 10.
    if (clamped <= kMinDb) return 0.0f;
    return std::pow(10.0f, clamped / 20.0f);
}

float AudioMixer::LinearToDb(float linear)
{
    // The negated test also catches NaN, zero and negative gains, so none of them reaches log10. A
    // gain of 0.5 gives about -6.02 dB, and 100 gives 40, clamped to 20.
    if (!(linear > kSilentGain)) return kMinDb;
    return ClampDb(20.0f * std::log10(linear));
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {}

std::unique_ptr<AudioMixer> AudioMixer::MasterOnly(std::string name)
{
    // std::make_unique cannot reach the private constructor, hence the plain new.
    std::unique_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
    mixer->AddGroup("Master", nullptr);
    return mixer;
}

// On failure the partly filled mixer is destroyed and null returned, so a caller gets a complete
// mixer or none. error is written only on failure. The name is the stem of source:
// "mixers/Game.json" gives "Game".
std::unique_ptr<AudioMixer> AudioMixer::Parse(std::string_view text, const std::string& source, GameError& error)
{
    nlohmann::json doc;
    JsonLimits limits;
    limits.maxBytes = kMaxFileBytes;
    if (GameError e = ParseJson(text, doc, limits)) {
        error = GameError(source, e);
        return nullptr;
    }
    std::unique_ptr<AudioMixer> mixer(new AudioMixer(std::filesystem::path(source).stem().string()));
    MixerFileReader reader(*mixer, source);
    if (!reader.Read(doc)) {
        error = reader.error();
        return nullptr;
    }
    return mixer;
}

// fullPath is only used to read the bytes; source is what appears in errors and gives the mixer
// its name.
std::unique_ptr<AudioMixer> AudioMixer::LoadFile(const std::string& fullPath, const std::string& source, GameError& error)
{
    std::string text;
    if (GameError e = ReadContentFile(fullPath, kMaxFileBytes, text)) {
        error = GameError(source, e);
        return nullptr;
    }
    return Parse(text, source, error);
}

AudioMixer* AudioMixer::Find(const MixerAsset& asset)
{
    AudioSystem* system = AudioSystem::Current();
    return system ? system->Mixer(asset) : nullptr;
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent)
{
    auto group = std::make_unique<AudioMixerGroup>();
    // The path is built before name is moved from; in the other order it would be built from a
    // moved-from string.
    group->path_ = parent ? parent->path_ + "/" + name : name;
    group->name_ = std::move(name);
    group->parent_ = parent;
    group->mixer_ = this;
    // The plain pointer stays valid as groups_ grows, because the vector moves the unique_ptrs and
    // not the groups they own.
    if (parent) parent->children_.push_back(group.get());
    groups_.push_back(std::move(group));
    return groups_.back().get();
}

std::vector<AudioMixerGroup*> AudioMixer::groups() const
{
    std::vector<AudioMixerGroup*> out;
    for (const auto& g : groups_) out.push_back(g.get());
    return out;
}

// Compares whole strings: for "Master/Effects/Footsteps", both that path and "Footsteps" match,
// but "Effects/Footsteps" does not.
AudioMixerGroup* AudioMixer::FindGroup(std::string_view nameOrPath) const
{
    for (const auto& g : groups_)
        if (g->name_ == nameOrPath || g->path_ == nameOrPath) return g.get();
    return nullptr;
}

// The text may sit anywhere in the path, so asking for "Effects" also returns every group below
// it.
std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const
{
    std::vector<AudioMixerGroup*> out;
    for (const auto& g : groups_)
        if (g->path_.find(subPath) != std::string::npos) out.push_back(g.get());
    return out;
}

AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name)
{
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// Shares the search above; dropping const is harmless since the search only reads, and the result
// is const again.
const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const
{
    return const_cast<AudioMixer*>(this)->FindParameter(name);
}

// Writes the clamped value to the parameter and its group together; changing p.value alone would
// not be heard.
void AudioMixer::Apply(Parameter& p, float dB)
{
    p.value = ClampDb(dB);
    p.group->volumeDb_ = p.value;
}

bool AudioMixer::SetFloat(std::string_view name, float dB)
{
    Parameter* p = FindParameter(name);
    if (!p) return false;
    // From here on a running transition skips this parameter while the others carry on.
    p->scripted = true;
    Apply(*p, dB);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& dB) const
{
    const Parameter* p = FindParameter(name);
    if (!p) return false;
    dB = p->value;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name)
{
    Parameter* p = FindParameter(name);
    if (!p) return false;
    p->scripted = false;
    // FindParameter returns a pointer into the vector, so subtracting its start gives the index
    // shared with snapshotTarget_.
    const auto index = static_cast<std::size_t>(p - parameters_.data());
    Apply(*p, snapshotTarget_.empty() ? p->initial : snapshotTarget_[index]);
    return true;
}

std::vector<std::string> AudioMixer::parameterNames() const
{
    std::vector<std::string> out;
    for (const auto& p : parameters_) out.push_back(p.name);
    return out;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const
{
    for (const auto& s : snapshots_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

// Sums value times weight and divides by the total, so weights need not add up to 1: -20 dB at
// weight 1 and 0 dB at weight 3 give -20 / 4 = -5 dB. The mean is taken in decibels, not in linear
// gain. If the lists differ in length, the extra entries of the longer one are ignored.
void AudioMixer::TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                                       const std::vector<float>& weights, float seconds)
{
    std::vector<float> target(parameters_.size(), 0.0f);
    float total = 0.0f;
    for (std::size_t s = 0; s < snapshots.size() && s < weights.size(); ++s) {
        const AudioMixerSnapshot* snap = snapshots[s];
        const float w = weights[s];
        if (!snap || snap->mixer_ != this || !(w > 0.0f)) continue;
        for (std::size_t i = 0; i < target.size(); ++i) target[i] += snap->values_[i] * w;
        total += w;
    }
    // Leaves before any state is touched, so a transition already running goes on, and the
    // division below cannot be by zero.
    if (!(total > 0.0f)) return;
    for (float& v : target) v /= total;
    snapshotTarget_ = target;
    // Starting from the current value lets a new blend take over halfway through another without a
    // jump. Scripted parameters get their ends too, as ClearFloat may hand one back during the
    // blend.
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        parameters_[i].from = parameters_[i].value;
        parameters_[i].to = target[i];
    }
    transitionElapsed_ = 0.0f;
    // A length of 0 means that nothing is running, so zero, negative and NaN times are applied at
    // once below.
    transitionLength_ = seconds > 0.0f ? seconds : 0.0f;
    if (transitionLength_ == 0.0f)
        for (auto& p : parameters_)
            if (!p.scripted) Apply(p, p.to);
}

void AudioMixer::Update(float seconds)
{
    if (!isTransitioning()) return;
    // With 0 as the first argument, std::max turns a negative or NaN step into 0, so a blend
    // cannot run backwards.
    transitionElapsed_ += std::max(0.0f, seconds);
    // Float frame steps may add up to a hair under the length; that still ends the transition.
    const float t = transitionElapsed_ + 1e-6f >= transitionLength_ ? 1.0f : transitionElapsed_ / transitionLength_;
    // The path is a straight line in decibels: from -20 to 0 over 2 seconds stands at -10 after 1
    // second.
    for (auto& p : parameters_)
        if (!p.scripted) Apply(p, p.from + (p.to - p.from) * t);
    // Ends the transition, so later calls return early and leave the parameters alone.
    if (t >= 1.0f) transitionLength_ = 0.0f;
}
