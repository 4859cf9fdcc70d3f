// Fuzzes the settings reader: the input is "settings.json" in a data folder of its own. A file the
// store accepts must be written back as a file it accepts again.

#include "FuzzFolder.h"

#include "platform/io/DataFolder.h"
#include "platform/io/SettingsStore.h"
#include "platform/log/Console.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct SettingsFixture {
    FuzzFolder data{"hush-fuzz-settings"};

    SettingsFixture()
    {
        Console::SetStderr(false);
        DataFolder::SetPath(data.path());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SettingsFixture fixture;
    fixture.data.Write("settings.json", data, size);
    LogCapture log;
    SettingsStore store;
    store.Load();
    if (!log.lines().empty() || store.Save()) return 0;
    SettingsStore again;
    again.Load();
    if (!log.lines().empty()) {
        std::fprintf(stderr, "settings written from an accepted file are refused: %s\n", log.lines()[0].text.c_str());
        std::abort();
    }
    return 0;
}
