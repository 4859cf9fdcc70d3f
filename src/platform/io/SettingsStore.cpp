/*
 * Keeps the settings in a sorted map that is filled from the file once, on first use, and goes
 * back to disk only through Save. Getters, setters and deletes all pass through EnsureLoaded, so
 * edits always apply on top of the stored values. Loading is all or nothing: a file that is too
 * large, malformed or holds a single unsupported value is set aside and the map stays empty. path_
 * is fixed by Load, and both the setting aside and Save rely on it.
 */
#include "platform/io/SettingsStore.h"

#include "platform/io/DataFolder.h"
#include "platform/io/FileStore.h"
#include "platform/json/JsonParse.h"
#include "platform/json/JsonWriter.h"
#include "platform/log/Console.h"

#include <climits>
#include <cstdio>
#include <utility>

namespace {

constexpr const char* kFileName = "settings.json";
constexpr const char* kFilter = "Settings";

// Converts one stored value; false when the file holds a type the store never writes.
bool ToValue(const nlohmann::json& j, std::variant<int, float, std::string>& out)
{
    if (j.is_string()) {
        out = j.get<std::string>();
        return true;
    }
    if (j.is_number_integer()) {
        // Unsigned values are compared as unsigned, so a huge one cannot turn negative first:
        // 2147483647 fits and 2147483648 does not.
        const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= INT_MAX
                                                 : std::in_range<int>(j.get<std::int64_t>());
        if (!fits) return false;
        out = static_cast<int>(j.get<std::int64_t>());
        return true;
    }
    float f = 0.0f;
    // Booleans, null, arrays, objects and numbers beyond the float range end up at the false
    // below, which makes Load reject the whole file.
    if (j.is_number_float() && JsonNumberToFloat(j, f)) {
        out = f;
        return true;
    }
    return false;
}

} // namespace

const std::string& SettingsStore::path()
{
    // Lets callers ask for the path before anything is loaded. The answer is then kept, so a
    // changed data folder takes effect only at the next Load.
    if (path_.empty()) path_ = DataFolder::File(kFileName);
    return path_;
}

void SettingsStore::Load()
{
    // Set before reading, so that a missing or bad file is not read and logged again by every
    // later access.
    loaded_ = true;
    values_.clear();
    path_ = DataFolder::File(kFileName);

    std::string text;
    if (GameError error = FileStore::ReadText(path_, text)) {
        // A first run has no file yet; the map is already empty, so there is nothing to report.
        if (error.code() == ErrorCode::NotFound) return;
        if (error.code() == ErrorCode::TooLarge) {
            SetBadAside(error.FullText());
            return;
        }
        // Unreadable for other reasons (permissions, I/O): moving it would fail too.
        Console::LogError(kFilter, "cannot read settings file " + path_ + ": " + error.FullText() + "; starting with empty settings");
        return;
    }
    nlohmann::json document;
    if (GameError error = ParseJson(text, document)) {
        SetBadAside(error.FullText());
        return;
    }
    if (!document.is_object()) {
        SetBadAside(std::string("expected an object, found ") + document.type_name());
        return;
    }
    // Collected apart from values_, so a bad entry halfway through leaves the store empty instead
    // of half filled.
    std::map<std::string, Value, std::less<>> values;
    for (const auto& [key, j] : document.items()) {
        Value value;
        if (!ToValue(j, value)) {
            SetBadAside("\"" + key + "\" holds " + j.type_name() + " " + j.dump() + ", not an int, float or string");
            return;
        }
        values.emplace(key, std::move(value));
    }
    values_ = std::move(values);
}

void SettingsStore::SetBadAside(const std::string& reason)
{
    // Keep the file rather than overwrite it on the next Save: a player may want it back.
    const std::string aside = path_ + ".bad";
    std::string what = "settings file " + path_ + " is unreadable (" + reason + ")";
    if (std::rename(path_.c_str(), aside.c_str()) == 0) what += "; kept as " + aside;
    else what += "; it could not be moved aside";
    Console::LogError(kFilter, what + "; starting with empty settings");
}

void SettingsStore::EnsureLoaded()
{
    if (!loaded_) Load();
}

template <class T>
const T* SettingsStore::Find(std::string_view key)
{
    EnsureLoaded();
    // The map's std::less<> comparator allows a lookup by string_view without building a
    // std::string.
    const auto it = values_.find(key);
    // get_if gives null when the entry holds another type, so an int 5 asked for as a float yields
    // the caller's default. The pointer goes into the map and lasts only until that entry is
    // removed or changes type; the getters copy from it at once.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool SettingsStore::HasKey(std::string_view key)
{
    EnsureLoaded();
    return values_.find(key) != values_.end();
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue)
{
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue)
{
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue)
{
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void SettingsStore::SetFloat(std::string_view key, float value)
{
    // Loading must come first: a later first load would clear the map and lose this value.
    EnsureLoaded();
    values_.insert_or_assign(std::string(key), value);
}

void SettingsStore::SetInt(std::string_view key, int value)
{
    EnsureLoaded();
    values_.insert_or_assign(std::string(key), value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value)
{
    EnsureLoaded();
    values_.insert_or_assign(std::string(key), std::string(value));
}

void SettingsStore::DeleteKey(std::string_view key)
{
    EnsureLoaded();
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void SettingsStore::DeleteAll()
{
    // Marks the store as loaded, so the old keys do not come back from the file on the next
    // access.
    EnsureLoaded();
    values_.clear();
}

GameError SettingsStore::Save()
{
    // Without this, a Save on an unused store would replace the player's file with an empty
    // object.
    EnsureLoaded();
    JsonWriter out(true);
    out.BeginObject();
    for (const auto& [key, value] : values_) {
        out.Key(key);
        if (const int* i = std::get_if<int>(&value)) out.Int(*i);
        else if (const float* f = std::get_if<float>(&value)) out.Float(*f);
        else out.String(std::get<std::string>(value));
    }
    out.EndObject();
    std::string text = out.Take();
    text += '\n';

    const auto slash = path_.find_last_of('/');
    // Taken from path_ and not from DataFolder, so the folder created is the one the file goes to
    // even if the override has changed since Load.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
    if (GameError error = FileStore::CreateFolder(folder)) return GameError("cannot save settings", error);
    if (GameError error = FileStore::WriteAtomic(path_, text)) return GameError("cannot save settings", error);
    return {};
}
