#pragma once

// Programmer checks. HUSH_ASSERT(cond, message) states what only a bug in our own code can break:
// a call out of order, an index the caller promised to be in range. Bad content, bad input and
// failed writes are not bugs: they are reported and survived, never asserted.
//
// A failed check calls the assert handler with the file, line, condition text and message. The
// handler must not return: the default one logs the failure as a platform error and aborts; the
// test main installs one that fails the running test and throws. The checks are compiled into
// every build (they cost a branch); a check on a path as hot as every handle dereference is
// written under #ifndef NDEBUG.

using AssertHandler = void (*)(const char* file, int line, const char* condition, const char* message);

// Installs a handler (null restores the default) and returns the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);

// Calls the installed handler; aborts should it return.
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, const char* message);

#define HUSH_ASSERT(cond, message)                                                                                     \
    (static_cast<bool>(cond) ? static_cast<void>(0) : ::AssertFailed(__FILE__, __LINE__, #cond, message))
