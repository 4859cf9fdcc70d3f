#pragma once

// The folder that holds the authored content (build list, scenes, prefabs, assets). It defaults to
// the source tree's content/ folder; the app and the tests may point it elsewhere. Content paths in
// files are relative to it, written with '/', and may never leave it.

#include "platform/base/GameError.h"

#include <string>

class ContentRoot {
public:
    static const std::string& Get();
    // Points content loading at another folder; an empty path restores the default.
    static void Set(const std::string& path);
    static const std::string& Default();
};

// Checks a content-relative path written in a file: not empty, not absolute, no "." or ".."
// segments, no backslashes. Returns the problem as text, empty when the path is acceptable.
std::string CheckContentPath(const std::string& relative);

// Resolves a content-relative path to a regular file under root. NotFound when the file is missing,
// Malformed when the path is not acceptable or leads outside root (through a link, say).
GameError ResolveContentFile(const std::string& root, const std::string& relative, std::string& fullPath);

// Reads a whole file of at most maxBytes. NotFound, TooLarge or ReadFailed on failure.
GameError ReadContentFile(const std::string& fullPath, std::size_t maxBytes, std::string& text);
