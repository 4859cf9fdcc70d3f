// Fuzzes the readers of the JSON save files: the input is read as the progress file, the level file
// and the info file, with the options the save manager reads them with. Whatever a reader keeps
// must be written as text that reads back to the same record; a progress record written again must
// read back with every field given.

#include "platform/json/JsonRecord.h"
#include "platform/log/Console.h"
#include "save/SaveDataGameManager.h"
#include "save/SaveDataLevelManager.h"
#include "save/SaveInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <type_traits>

namespace {

JsonReadOptions SaveOptions()
{
    JsonReadOptions options;
    options.source = "fuzz-input";
    options.logFilter = "Save";
    return options;
}

// The save manager's read of the progress file.
GameError ReadProgress(std::string_view text, SaveDataGameManager& record)
{
    return SaveDataGameManager::FromText(text, record, SaveOptions());
}

// The save manager's read of the level file: taken whole or not at all.
GameError ReadLevel(std::string_view text, SaveDataLevelManager& record)
{
    return SaveDataLevelManager::FromText(text, record, SaveOptions());
}

template <class R>
GameError ReadRecord(std::string_view text, R& record)
{
    return FromJson(text, record, nullptr, SaveOptions());
}

// make gives the record a read starts from, as the save manager makes it; read reads it as the
// save manager does.
template <class Make, class Read>
void ReadAndRoundTrip(std::string_view text, Make make, Read read)
{
    auto record = make();
    if (read(text, record)) return;
    const std::string written = ToJson(record);
    auto again = make();
    if (GameError error = read(written, again)) {
        std::fprintf(stderr, "a written record is refused: %s\n%s\n", error.FullText().c_str(), written.c_str());
        std::abort();
    }
    if (ToJson(again) != written) {
        std::fprintf(stderr, "a record does not read back the same:\n%s\n%s\n", written.c_str(), ToJson(again).c_str());
        std::abort();
    }
    if constexpr (std::is_same_v<decltype(again), SaveDataGameManager>) {
        if (again.HasUnreadFields()) {
            std::fprintf(stderr, "a written progress record reads back with fields not given:\n%s\n", written.c_str());
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (Console::SetStderr(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAndRoundTrip(text, [] { return SaveDataGameManager(); }, ReadProgress);
    ReadAndRoundTrip(text, [] { return SaveDataLevelManager(); }, ReadLevel);
    ReadAndRoundTrip(text, [] { return SaveInfo::ZeroForReading(); }, ReadRecord<SaveInfo>);
    return 0;
}
