/*
 * Builds errors that carry a code, a message and an optional cause, and joins their messages into
 * one text. A wrapping constructor copies the cause into shared storage and takes over its code.
 * Each constructor here ends by storing FullText() in full_, since what() hands out a pointer and
 * needs a string that lives as long as the error.
 */
#include "platform/base/GameError.h"

const char* ErrorCodeName(ErrorCode code)
{
    switch (code) {
    case ErrorCode::None: return "None";
    case ErrorCode::Failed: return "Failed";
    case ErrorCode::NotFound: return "NotFound";
    case ErrorCode::Malformed: return "Malformed";
    case ErrorCode::TooLarge: return "TooLarge";
    case ErrorCode::DiskFull: return "DiskFull";
    case ErrorCode::WriteFailed: return "WriteFailed";
    case ErrorCode::ReadFailed: return "ReadFailed";
    }
    return "Unknown";
}

GameError::GameError(std::string message, ErrorCode code) : code_(code), message_(std::move(message))
{
    full_ = FullText();
}

// A cause whose code is None becomes Failed here, so a wrapped error does not pass ok().
GameError::GameError(std::string message, const GameError& cause)
    : code_(cause.code() == ErrorCode::None ? ErrorCode::Failed : cause.code()),
      message_(std::move(message)),
      cause_(std::make_shared<GameError>(cause))
{
    full_ = FullText();
}

GameError::GameError(std::string message, const std::exception& cause)
    : code_(ErrorCode::Failed), message_(std::move(message))
{
    // A GameError caught as std::exception keeps its code and its own causes; another exception
    // leaves just its what() text.
    if (auto* ge = dynamic_cast<const GameError*>(&cause)) {
        code_ = ge->code() == ErrorCode::None ? ErrorCode::Failed : ge->code();
        cause_ = std::make_shared<GameError>(*ge);
    } else {
        cause_ = std::make_shared<GameError>(cause.what());
    }
    full_ = FullText();
}

std::string GameError::FullText() const
{
    std::string text = message_;
    // Joins message_ and not full_, which already holds the deeper causes and would repeat them: a
    // caused by b caused by c gives "a: b: c".
    for (const GameError* c = cause_.get(); c; c = c->cause_.get()) {
        text += ": ";
        text += c->message_;
    }
    return text;
}
