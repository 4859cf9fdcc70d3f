/*
 * Builds a whole PNG file in memory, then writes it in one go. WritePng packs the rows behind
 * their filter bytes, compresses them with zlib and wraps the header, data and end marker with
 * PutChunk. The file is opened last, so a failed compression leaves whatever was at the path
 * untouched.
 */
#include "platform/render/PngWriter.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// PNG stores numbers with the high byte first: 640 goes out as 0, 0, 2, 128.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                                   static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    out.insert(out.end(), bytes, bytes + 4);
}

// A chunk: its length, type, data and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, std::size_t size)
{
    PutU32(out, static_cast<std::uint32_t>(size));
    // Marked after the length, because the CRC covers the type and data but not the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

PngWriteResult WritePng(const std::string& path, const std::uint8_t* pixels, int width, int height, int pitch)
{
    // Every row starts with its filter byte, 0 (none): the fastest, and flat art compresses well.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // A 2 by 2 picture takes 8 + 1 bytes a row, 18 in all.
    std::vector<std::uint8_t> raw((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raw.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        row[0] = 0;
        // Source rows are pitch bytes apart, so any padding after the pixels is left behind.
        std::memcpy(row + 1, pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch), rowBytes);
    }
    // Room for the worst case; compress2 then replaces packedSize with the bytes really used,
    // which is why IDAT takes it and not packed.size().
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
        return {false, 0, "the picture could not be compressed"};

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The three chunks add 12 bytes each and the header 13, 49 in all, so 64 is enough.
    file.reserve(file.size() + packedSize + 64);
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", packed.data(), packedSize);
    PutChunk(file, "IEND", nullptr, 0);

    errno = 0;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        const int e = errno;
        return {false, e, std::strerror(e)};
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // Read before fclose, which may change errno.
    int e = written ? 0 : errno;
    // Buffered bytes may reach the disk only at the close, so a full disk can first show here.
    if (std::fclose(out) != 0 && written) e = errno ? errno : EIO;
    if (!written || e != 0) {
        if (e == 0) e = EIO;
        return {false, e, std::strerror(e)};
    }
    return {};
}
