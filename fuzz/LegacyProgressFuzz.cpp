// Fuzzes the reader of the legacy binary progress form: the input is the bytes of a progress file.

#include "platform/json/JsonRecord.h"
#include "save/LegacyProgressReader.h"
#include "save/SaveDataGameManager.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    // The save manager asks LooksBinary first; the reader must refuse anything else on its own.
    (void)LegacyProgressReader::LooksBinary(bytes);
    SaveDataGameManager record;
    if (!LegacyProgressReader::Read(bytes, record)) {
        // The save manager logs what it read; the writer must take any record the reader makes.
        (void)ToJson(record);
    }
    return 0;
}
