#pragma once

// References from content to asset files: a sprite image, an audio clip, a font, a text asset, a
// timeline, skeleton data, a mixer, a prefab. Each holds the content-relative path written in the
// scene file (a JSON string, or null for none). Reading one checks that the file exists under the
// content root and has a fitting extension; a text asset also keeps the file's text. The subsystem
// that uses the asset (drawing, audio, ...) loads it from fullPath(). Plain values, copied freely.

#include "platform/base/GameError.h"
#include "platform/content/ContentRoot.h"

#include <string>
#include <string_view>
#include <vector>

class GameObject;

class AssetRef {
public:
    virtual ~AssetRef() = default;

    // The path as written ("sprites/Door.png"); empty for none.
    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    explicit operator bool() const { return !path_.empty(); }
    // The file on disk, resolved when the reference was set.
    const std::string& fullPath() const { return fullPath_; }
    // The file name without folders and extension ("Door").
    std::string name() const;

    // Points the reference at a content file after checking it (and loading what the kind keeps in
    // memory). On error the reference is left empty.
    GameError Set(const std::string& contentPath, const std::string& root = ContentRoot::Get());
    void Clear();

    // "sprite", "audio clip", ..., for messages.
    virtual const char* kindName() const = 0;
    // Lower-case extensions with the dot that the kind accepts; empty accepts any.
    virtual std::vector<std::string_view> extensions() const { return {}; }

    bool operator==(const AssetRef& o) const { return path_ == o.path_; }

protected:
    virtual GameError LoadData(const std::string& /*fullPath*/) { return {}; }
    virtual void ClearData() {}

private:
    std::string path_;
    std::string fullPath_;
};

class SpriteAsset : public AssetRef {
public:
    const char* kindName() const override { return "sprite"; }
    std::vector<std::string_view> extensions() const override { return {".png", ".jpg", ".jpeg", ".bmp"}; }
};

class AudioClipAsset : public AssetRef {
public:
    const char* kindName() const override { return "audio clip"; }
    std::vector<std::string_view> extensions() const override { return {".wav"}; }
};

class FontAsset : public AssetRef {
public:
    const char* kindName() const override { return "font"; }
    std::vector<std::string_view> extensions() const override { return {".ttf", ".otf"}; }
};

// A text file read into memory when the reference is set (at most kMaxBytes).
class TextAsset : public AssetRef {
public:
    static constexpr std::size_t kMaxBytes = 4u * 1024u * 1024u;
    const char* kindName() const override { return "text asset"; }
    const std::string& text() const { return text_; }

protected:
    GameError LoadData(const std::string& fullPath) override;
    void ClearData() override { text_.clear(); }

private:
    std::string text_;
};

class TimelineAssetRef : public AssetRef {
public:
    const char* kindName() const override { return "timeline"; }
    std::vector<std::string_view> extensions() const override { return {".json"}; }
};

class SkeletonDataAsset : public AssetRef {
public:
    const char* kindName() const override { return "skeleton data"; }
    std::vector<std::string_view> extensions() const override { return {".json"}; }
};

class MixerAsset : public AssetRef {
public:
    const char* kindName() const override { return "mixer"; }
    std::vector<std::string_view> extensions() const override { return {".json"}; }
};

// A prefab file that game code instantiates at run time (an icon, a spawned guard).
class PrefabRef : public AssetRef {
public:
    const char* kindName() const override { return "prefab"; }
    std::vector<std::string_view> extensions() const override { return {".json"}; }
    // InstantiatePrefab on this prefab; null (with error set) when empty or refused.
    GameObject* Instantiate(GameObject* parent, GameError& error) const;
};
