#pragma once

// The in-game feedback form: its root object (the child "Form" of its object) shows while it is
// open; a submit collects the report (the player's words from its text field, or its text without
// one, and the sections its fields add) and writes it locally, as a new text file under "feedback/" in the data folder. Nothing is sent
// anywhere. Sits beside the feedback manager; lives with its level scene.

#include "platform/base/Handle.h"
#include "platform/content/Binding.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <map>
#include <string>
#include <vector>

class GameObject;
class InputField;

// A report being submitted: sections by title, each with its sort order and lines.
struct FeedbackReport {
    struct Section {
        int sortOrder = 0;
        std::vector<std::string> lines;
    };
    std::string text;
    std::map<std::string, Section> sections;

    // The section of that title, made with sortOrder when missing.
    Section& SectionFor(const std::string& title, int sortOrder);
    // The text, then each section (by sort order, then title): its title line and its lines.
    std::string ToText() const;
};

// A field of the form that the form calls when it opens, closes and is submitted.
class IFeedbackFormField {
public:
    virtual ~IFeedbackFormField() = default;
    virtual void FormOpened() {}
    virtual void FormClosed() {}
    virtual void FormSubmitted(FeedbackReport& report) = 0;
};

class FeedbackForm : public Behaviour {
public:
    // The text box the player types into; its words are the report's text and are cleared once the
    // report is written. Without one, the report's text is text.
    Handle<InputField> textField;
    std::string text;
    // Called when the form opens and when it closes (the level interface listens).
    std::vector<Binding> onOpened;
    std::vector<Binding> onClosed;

    GameObject* FormRoot();
    bool IsOpen();
    void Show();
    void Hide();
    // Builds the report from the text and the fields on this object and below, writes it and
    // returns the file's path; empty (logged) when it could not be written.
    std::string Submit();
    int submits() const { return submits_; }

    static void Describe(FieldTable<FeedbackForm>& t);

private:
    int submits_ = 0;
};
