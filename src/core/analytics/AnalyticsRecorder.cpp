/*
 * Appends each event as one JSON line to a file and reports failure through a GameError, where a
 * default one means success. RecordEvent secures the folder, sets a full file aside, builds the
 * whole line through EventLine and WriteValue, and only then opens and writes. The descriptor is
 * opened and closed within the call, so nothing carries over to the next event.
 */
#include "core/analytics/AnalyticsRecorder.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/io/DataFolder.h"
#include "platform/json/JsonWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The error number comes in as a value because later calls, such as close, may change errno. A
// used-up quota counts as a full disk, and the system's own text is nested as the cause.
GameError WriteFailure(const std::string& path, int error)
{
    const ErrorCode code = (error == ENOSPC || error == EDQUOT) ? ErrorCode::DiskFull : ErrorCode::WriteFailed;
    return GameError("Could not append to " + path, GameError(std::strerror(error), code));
}

void WriteValue(JsonWriter& w, const AnalyticsValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        w.String(*text);
    else if (const auto* number = std::get_if<int>(&value))
        w.Int(*number);
    else if (const auto* flag = std::get_if<bool>(&value))
        w.Bool(*flag);
    else
        w.Float(std::get<float>(value));
}

} // namespace

std::string AnalyticsRecorder::FilePath() { return DataFolder::File(kFileName); }

std::string AnalyticsRecorder::EventLine(std::string_view eventName, const AnalyticsParameters& parameters, double time)
{
    JsonWriter w;
    w.BeginObject();
    w.Key("event");
    w.String(eventName);
    w.Key("time");
    w.Double(time);
    w.Key("parameters");
    w.BeginObject();
    for (const auto& [key, value] : parameters) {
        w.Key(key);
        WriteValue(w, value);
    }
    w.EndObject();
    w.EndObject();
    return w.Take();
}

GameError AnalyticsRecorder::RecordEvent(std::string_view eventName, const AnalyticsParameters& parameters)
{
    if (GameError folder = DataFolder::Ensure()) return folder;
    const std::string path = FilePath();
    std::error_code ec;
    // A failed file_size returns the largest possible number and sets ec, so the last test keeps
    // that failure from passing as a full file. Exactly 4194304 bytes already counts as full. If
    // the rename fails, the event is still appended to the current file.
    if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) >= kMaxFileBytes && !ec)
        std::filesystem::rename(path, DataFolder::File(kOldFileName), ec);

    const double time = Engine::Current() ? static_cast<double>(Time::time()) : 0.0;
    const std::string line = EventLine(eventName, parameters, time) + "\n";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return WriteFailure(path, errno);
    // The length before the write is where a partly written line is cut off.
    struct stat before {};
    const bool sized = ::fstat(fd, &before) == 0;
    size_t written = 0;
    int error = 0;
    // write may take only part of the data: if 60 of 100 bytes go through, the next call starts at
    // offset 60 with 40 left. An interrupted call is simply repeated.
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        written += static_cast<size_t>(n);
    }
    // A half-written line would spoil the file for every reader: cut it off again.
    if (error != 0 && written > 0 && sized) (void)::ftruncate(fd, before.st_size);
    ::close(fd);
    if (error != 0) return WriteFailure(path, error);
    return {};
}
