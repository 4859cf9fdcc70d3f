#pragma once

// Shared pieces of the JSON content files that are parsed once and kept for the whole run
// (skeleton data, timelines): the problem collector their readers report through, the way they
// show a wrong value, and the per-type cache that resolves, reads, parses and keeps each file.

#include "platform/base/GameError.h"
#include "platform/content/ContentRoot.h"
#include "platform/json/JsonParse.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Collects every problem of one content file with its place, so an author sees them all at once.
// Lives for one parse. Each line reads "file: [section: ][where: ]what".
class ContentProblems {
public:
    explicit ContentProblems(std::string file) : file_(std::move(file)) {}

    // Sets the label put before the place of the lines added next (a track, say); empty for none.
    void SetSection(std::string label) { section_ = std::move(label); }
    // Adds one problem; an empty where leaves the place out.
    void Add(const std::string& where, const std::string& what)
    {
        std::string line = file_ + ": ";
        if (!section_.empty()) line += section_ + ": ";
        if (!where.empty()) line += where + ": ";
        lines_.push_back(line + what);
    }
    bool empty() const { return lines_.empty(); }
    // All problems, one a line, in the order they were added.
    std::string Joined() const
    {
        std::string out;
        for (const auto& l : lines_) out += (out.empty() ? "" : "\n") + l;
        return out;
    }

private:
    std::string file_;
    std::string section_;
    std::vector<std::string> lines_;
};

// Shows a JSON value in an error: texts quoted, anything else with its type, cut past 40 characters.
inline std::string ShowJsonValue(const nlohmann::json& v)
{
    if (v.is_string()) return "the text \"" + v.get<std::string>() + "\"";
    std::string text = v.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string("a ") + v.type_name() + " " + text;
}

// The loaded files of one content type T, keyed by full path, kept until Clear. T provides
// `static GameError Parse(const nlohmann::json&, const std::string& file, T&)`. One instance per
// type lives for the whole run (a function-local static of T's loader).
template <class T>
class ContentFileCache {
public:
    // what names the type in errors ("skeleton data", "timeline").
    ContentFileCache(std::string what, JsonLimits limits) : what_(std::move(what)), limits_(limits) {}

    // Loads a content path under the content root, once; null with error set when it is missing or bad.
    std::shared_ptr<const T> Load(const std::string& contentPath, GameError& error)
    {
        std::string full;
        if (GameError e = ResolveContentFile(ContentRoot::Get(), contentPath, full)) {
            error = GameError(what_ + " '" + contentPath + "'", e);
            return nullptr;
        }
        return LoadFile(full, contentPath, error);
    }
    // Loads the file of a resolved reference, once; NotFound when the reference is empty.
    template <class Ref>
    std::shared_ptr<const T> LoadRef(const Ref& ref, GameError& error)
    {
        if (ref.empty()) {
            error = GameError("no " + what_ + " is set", ErrorCode::NotFound);
            return nullptr;
        }
        return LoadFile(ref.fullPath(), ref.path(), error);
    }
    void Clear() { files_.clear(); }
    // Forgets the files no one holds but the cache; returns how many went.
    int ReleaseUnused()
    {
        int released = 0;
        for (auto it = files_.begin(); it != files_.end();) {
            if (it->second.use_count() == 1) {
                it = files_.erase(it);
                ++released;
            } else {
                ++it;
            }
        }
        return released;
    }

private:
    std::shared_ptr<const T> LoadFile(const std::string& fullPath, const std::string& contentPath, GameError& error)
    {
        if (const auto it = files_.find(fullPath); it != files_.end()) return it->second;
        std::string text;
        if (GameError e = ReadContentFile(fullPath, limits_.maxBytes, text)) {
            error = GameError(contentPath + ": the " + what_ + " could not be read", e);
            return nullptr;
        }
        nlohmann::json document;
        if (GameError e = ParseJson(text, document, limits_)) {
            error = GameError(contentPath + ": malformed JSON", e);
            return nullptr;
        }
        auto loaded = std::make_shared<T>();
        if (GameError e = T::Parse(document, contentPath, *loaded)) {
            error = e;
            return nullptr;
        }
        files_[fullPath] = loaded;
        return loaded;
    }

    std::string what_;
    JsonLimits limits_;
    std::map<std::string, std::shared_ptr<const T>> files_;
};
