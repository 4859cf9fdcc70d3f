#pragma once

// The one error type of the system. Operations that "fail with an error" throw it; run-time
// failures (a full disk, a malformed file) are returned as a value of it. It carries a code, a
// context message and the failure that caused it, so a chain reads from outer context inwards.

#include <exception>
#include <memory>
#include <string>

enum class ErrorCode {
    None,
    Failed,      // generic failure with a context message
    NotFound,    // a file, object or key that does not exist
    Malformed,   // content or a stored file that cannot be read
    TooLarge,    // input over a size or depth limit
    DiskFull,    // ENOSPC or EDQUOT on write
    WriteFailed, // any other write failure
    ReadFailed,  // an I/O failure while reading
};

const char* ErrorCodeName(ErrorCode code);

class GameError : public std::exception {
public:
    GameError() = default;
    explicit GameError(std::string message, ErrorCode code = ErrorCode::Failed);
    // Wraps a caught failure under a new context message; the code is inherited from the cause.
    GameError(std::string message, const GameError& cause);
    GameError(std::string message, const std::exception& cause);

    ErrorCode code() const { return code_; }
    const std::string& message() const { return message_; }
    // The wrapped failure, or null.
    const GameError* cause() const { return cause_.get(); }
    // "message: cause message: ..." down the chain.
    std::string FullText() const;
    const char* what() const noexcept override { return full_.c_str(); }

    bool ok() const { return code_ == ErrorCode::None; }
    explicit operator bool() const { return !ok(); }

private:
    ErrorCode code_ = ErrorCode::None;
    std::string message_;
    std::shared_ptr<GameError> cause_;
    std::string full_;
};
