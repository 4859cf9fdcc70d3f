#pragma once

// A folder under the system temporary folder that a fuzz target writes its input into when the
// reader takes a path, made once per process and removed with its contents when the process ends.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

class FuzzFolder {
public:
    explicit FuzzFolder(const char* stem)
    {
        // /dev/shm keeps the many small writes off the disk where it exists.
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm"
                                                                                  : std::filesystem::temp_directory_path();
        std::string pattern = (base / (std::string(stem) + "-XXXXXX")).string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
        if (path_.empty()) std::abort(); // nowhere to put the input: the run would test nothing
    }
    ~FuzzFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::string& path() const { return path_; }

    // Replaces the file at relative (folders made as needed) with bytes; returns its full path.
    std::string Write(std::string_view relative, const std::uint8_t* data, std::size_t size) const
    {
        const std::filesystem::path full = std::filesystem::path(path_) / relative;
        std::error_code ec;
        std::filesystem::create_directories(full.parent_path(), ec);
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return full.string();
    }

private:
    std::string path_;
};
