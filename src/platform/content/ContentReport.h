#pragma once

// The content errors found while reading one file (or one build of a scene): each is one line
// "<file>: <object path>: <Component>.<field>: <what>", leaving out what does not apply.
// The loader keeps the current location up to date; component and record checks (Validate) add
// errors about their own fields. Identical lines are kept once (a prefab used five times reports its
// fault once) and the list stops growing past a limit, so a hostile file cannot flood the log.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Where a piece of content was written.
struct ContentLocation {
    std::string file;       // content-relative, "scenes/Level1.json"
    std::string objectPath; // "Canvas/Button", empty for the file as a whole
    std::string component;  // type name, empty when the error is about the object
    std::string fieldPath;  // "scenes[2].name", empty when the error is about the whole item
};

class ContentReport {
public:
    static constexpr std::size_t kMaxErrors = 500;

    // Records an error about a field below the current location ("levelNum", "scenes[2].name");
    // an empty field names the current item itself.
    void Error(std::string_view field, std::string_view what);
    // Records an error at an explicit location.
    void ErrorAt(const ContentLocation& where, std::string_view what);

    // The location errors are reported at; the loader sets it before each item.
    ContentLocation where;

    const std::vector<std::string>& lines() const { return lines_; }
    // Errors found, the ones past the limit included.
    std::size_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The first error line, with "(and N more)" when there are others; empty when there is none.
    std::string Summary() const;

    // "<file>: <path>: <Component>.<field>: <what>".
    static std::string Format(const ContentLocation& where, std::string_view what);

private:
    std::vector<std::string> lines_;
    std::size_t count_ = 0;
};

// The first name of ContentReport, still used by some component checks; new code uses ContentReport.
using ContentIssues = ContentReport;
