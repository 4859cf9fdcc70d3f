/*
 * Keeps the process-wide content folder and turns authored relative paths into file text in
 * guarded steps. The path's spelling is checked first, then the file must exist as a regular file,
 * then links are followed to confirm that the real location is under the root. Reading is a
 * separate call that takes the resolved path and a size limit. A default GameError means success.
 */
#include "platform/content/ContentRoot.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Created on first use from the default. Get hands out a reference to this same string, so a later
// Set also changes what earlier callers of Get see through it.
std::string& Current()
{
    static std::string root = ContentRoot::Default();
    return root;
}

// Compares whole path components, so "/a/content2" is not inside "/a/content" although the text
// starts the same.
bool IsInside(const fs::path& root, const fs::path& path)
{
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p)
        if (p == path.end() || *r != *p) return false;
    return true;
}

} // namespace

const std::string& ContentRoot::Default()
{
    static const std::string root = HUSH_SOURCE_DIR "/content";
    return root;
}

const std::string& ContentRoot::Get() { return Current(); }

void ContentRoot::Set(const std::string& path) { Current() = path.empty() ? Default() : path; }

std::string CheckContentPath(const std::string& relative)
{
    if (relative.empty()) return "empty path";
    if (relative.find('\\') != std::string::npos) return "path '" + relative + "' must use '/' between folders";
    if (relative.front() == '/') return "path '" + relative + "' must be relative to the content folder";
    if (relative.find('\0') != std::string::npos) return "path contains a NUL character";
    std::size_t start = 0;
    // The bound is <= so that a trailing slash yields one last empty segment: "a/" is read as "a"
    // and "" and is refused.
    while (start <= relative.size()) {
        std::size_t slash = relative.find('/', start);
        if (slash == std::string::npos) slash = relative.size();
        const std::string_view segment(relative.data() + start, slash - start);
        if (segment.empty() || segment == "." || segment == "..")
            return "path '" + relative + "' must stay inside the content folder (no empty, '.' or '..' folder names)";
        start = slash + 1;
    }
    return {};
}

GameError ResolveContentFile(const std::string& root, const std::string& relative, std::string& fullPath)
{
    if (std::string problem = CheckContentPath(relative); !problem.empty())
        return GameError(problem, ErrorCode::Malformed);
    std::error_code ec;
    const fs::path path = fs::path(root) / relative;
    if (!fs::is_regular_file(path, ec)) return GameError("file '" + relative + "' not found", ErrorCode::NotFound);
    // A link inside the content folder may still point out of it.
    const fs::path canonicalRoot = fs::canonical(root, ec);
    // Skipped when the root failed, because a second call would overwrite ec and hide that
    // failure.
    const fs::path canonicalPath = ec ? fs::path() : fs::canonical(path, ec);
    if (ec || !IsInside(canonicalRoot, canonicalPath))
        return GameError("file '" + relative + "' lies outside the content folder", ErrorCode::Malformed);
    fullPath = path.string();
    return {};
}

GameError ReadContentFile(const std::string& fullPath, std::size_t maxBytes, std::string& text)
{
    std::error_code ec;
    const auto size = fs::file_size(fullPath, ec);
    if (ec) return GameError("file '" + fullPath + "' not found", ErrorCode::NotFound);
    if (size > maxBytes)
        return GameError("file of " + std::to_string(size) + " bytes is over the limit of " + std::to_string(maxBytes),
                         ErrorCode::TooLarge);
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return GameError("file '" + fullPath + "' cannot be opened", ErrorCode::ReadFailed);
    std::ostringstream buffer;
    // An empty file sets the fail bit on buffer, not on in, so it gives empty text and no error.
    buffer << in.rdbuf();
    if (in.bad()) return GameError("file '" + fullPath + "' could not be read", ErrorCode::ReadFailed);
    text = buffer.str();
    if (text.size() > maxBytes) return GameError("file grew over the limit while read", ErrorCode::TooLarge);
    return {};
}
