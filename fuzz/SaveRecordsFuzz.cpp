// Fuzzes the readers of the JSON save files: the input is read as the progress file, the level file
// and the info file, with the options the save manager reads them with. Whatever a reader keeps
// must be written as text that reads back to the same record.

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

namespace {

// make gives the record a read starts from, as the save manager makes it.
template <class Make>
void ReadAndRoundTrip(std::string_view text, Make make)
{
    auto record = make();
    JsonReadOptions options;
    options.source = "fuzz-input";
    options.logFilter = "Save";
    if (FromJson(text, record, nullptr, options)) return;
    const std::string written = ToJson(record);
    auto again = make();
    if (GameError error = FromJson(written, again, nullptr, options)) {
        std::fprintf(stderr, "a written record is refused: %s\n%s\n", error.FullText().c_str(), written.c_str());
        std::abort();
    }
    if (ToJson(again) != written) {
        std::fprintf(stderr, "a record does not read back the same:\n%s\n%s\n", written.c_str(), ToJson(again).c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (Console::SetStderr(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAndRoundTrip(text, [] { return SaveDataGameManager(); });
    ReadAndRoundTrip(text, [] { return SaveDataLevelManager(); });
    ReadAndRoundTrip(text, [] { return SaveInfo::ZeroForReading(); });
    return 0;
}
