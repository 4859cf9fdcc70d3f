#pragma once

// The persistent key-value settings (volumes, options): one JSON object in "settings.json" in the
// data folder, keys sorted, each value an int, a float or a string. Values live in memory; the file
// is read on first use (or by Load) and written only by Save, atomically through FileStore. A file
// that cannot be understood is logged on the "Settings" filter, kept beside as "settings.json.bad"
// and the store starts empty. The game's store is the engine's, kept in its services
// (services().Get<SettingsStore>()), so it ends with the engine and a fresh engine reads the file anew.

#include "platform/base/GameError.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

class SettingsStore {
public:
    SettingsStore() = default;

    // Reads the file from the data folder, dropping unsaved changes. A missing file is an empty store.
    void Load();

    bool HasKey(std::string_view key);
    // The value, or defaultValue when the key is absent or holds another type (an int is not a float).
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    int GetInt(std::string_view key, int defaultValue = 0);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // Sets the value, replacing one of any type under the key. NaN and infinities are saved as 0.
    void SetFloat(std::string_view key, float value);
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    // Removes the key; absent is fine.
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to the file (creating the data folder). DiskFull / WriteFailed on failure;
    // the values stay in memory either way.
    GameError Save();

    // The file the store reads and writes.
    const std::string& path();

private:
    using Value = std::variant<int, float, std::string>;

    void EnsureLoaded();
    void SetBadAside(const std::string& reason);
    template <class T>
    const T* Find(std::string_view key);

    std::map<std::string, Value, std::less<>> values_;
    std::string path_;
    bool loaded_ = false;
};
