#pragma once

// Reads the progress record tree from the legacy binary form of the progress file: the published
// binary object-graph format of older versions (a serialisation header, libraries, classes with
// their member names and types, strings, arrays and references, ending with a message end). The
// reader is strict and bounded: it builds only its own neutral nodes (never a type named by the
// stream), limits the stream size, the record count, array lengths and nesting, resolves every
// reference once, and refuses anything it does not understand with a Malformed error. Memory is
// bounded by what the read builds, not only by the stream: a class layout is built once and every
// record of that class refers to it, and every byte built (nodes, values, texts, id tables,
// layouts and the record filled, a string copied once per record that names it) counts against
// kMaxBuiltBytes; past it the read is refused with TooLarge. The records
// are matched by their member names (plain or auto-property backing-field names).

#include "platform/base/GameError.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class SaveDataGameManager;

class LegacyProgressReader {
public:
    static constexpr std::size_t kMaxStreamBytes = 4u * 1024u * 1024u;
    static constexpr std::size_t kMaxRecords = 100000;
    static constexpr std::size_t kMaxArrayLength = 65536;
    static constexpr int kMaxDepth = 32;
    // The most the parsed graph and the record filled from it may take, counted as they are built
    // (allocator slack aside).
    static constexpr std::size_t kMaxBuiltBytes = 64u * 1024u * 1024u;

    // Fills out from the stream. On any error out is untouched and the error (Malformed or
    // TooLarge) names what was wrong and where.
    static GameError Read(std::span<const std::uint8_t> bytes, SaveDataGameManager& out);
    // Whether bytes start like this binary form (its header record), as opposed to JSON text.
    static bool LooksBinary(std::span<const std::uint8_t> bytes);
};
