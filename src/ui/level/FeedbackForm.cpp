/*
 * Opens and closes the form by switching one child object, and turns a submit into a text file.
 * Opening, closing and submitting each walk the IFeedbackFormField components below, so a field
 * adds its sections without the form knowing its type. A submit gathers everything in a local
 * FeedbackReport that is written once and dropped.
 */
#include "ui/level/FeedbackForm.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/io/DataFolder.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/InputField.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

HUSH_REGISTER_COMPONENT(FeedbackForm);

FeedbackReport::Section& FeedbackReport::SectionFor(const std::string& title, int sortOrder)
{
    // An existing section keeps its first sort order: asking for a title with 5 and later with 1
    // leaves it at 5. The map does not move its entries, so the returned reference stays valid
    // while other sections are added.
    auto [it, added] = sections.try_emplace(title);
    if (added) it->second.sortOrder = sortOrder;
    return it->second;
}

std::string FeedbackReport::ToText() const
{
    std::vector<const std::pair<const std::string, Section>*> order;
    for (const auto& entry : sections) order.push_back(&entry);
    // The map yields titles in order and the stable sort keeps that for equal sort orders: A 2, B
    // 1, C 1 comes out as B, C, A.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->second.sortOrder < b->second.sortOrder; });
    std::string out = text + "\n";
    for (const auto* entry : order) {
        out += "\n" + entry->first + "\n";
        for (const std::string& line : entry->second.lines) out += line + "\n";
    }
    return out;
}

void FeedbackForm::Describe(FieldTable<FeedbackForm>& t)
{
    t.Field("textField", &FeedbackForm::textField);
    t.Field("text", &FeedbackForm::text);
    t.Field("onOpened", &FeedbackForm::onOpened);
    t.Field("onClosed", &FeedbackForm::onClosed);
    t.Method("Show", &FeedbackForm::Show);
    t.Method("Hide", &FeedbackForm::Hide);
    t.Method("Submit", &FeedbackForm::Submit);
}

GameObject* FeedbackForm::FormRoot() { return gameObject()->FindChild("Form"); }

bool FeedbackForm::IsOpen()
{
    GameObject* root = FormRoot();
    return root && root->activeInHierarchy();
}

namespace {

template <class F>
void ForEachField(GameObject* object, F&& f)
{
    // Inactive objects are included; Hide needs that, because it switches the root off before it
    // tells the fields.
    for (Component* c : object->GetComponentsInChildren<Component>(true))
        if (auto* field = dynamic_cast<IFeedbackFormField*>(c)) f(*field);
}

} // namespace

void FeedbackForm::Show()
{
    GameObject* root = FormRoot();
    // Tests the root's own flag, so a repeated call notifies nobody twice.
    if (!root || root->activeSelf()) return;
    root->SetActive(true);
    ForEachField(gameObject(), [](IFeedbackFormField& field) { field.FormOpened(); });
    InvokeAll(onOpened);
}

void FeedbackForm::Hide()
{
    GameObject* root = FormRoot();
    if (!root || !root->activeSelf()) return;
    root->SetActive(false);
    ForEachField(gameObject(), [](IFeedbackFormField& field) { field.FormClosed(); });
    InvokeAll(onClosed);
}

std::string FeedbackForm::Submit()
{
    FeedbackReport report;
    InputField* box = textField.Get();
    report.text = box ? box->text : text;
    ForEachField(gameObject(), [&report](IFeedbackFormField& field) { field.FormSubmitted(report); });
    const std::filesystem::path folder = std::filesystem::path(DataFolder::Path()) / "feedback";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::filesystem::path file;
    // Two submits in the same millisecond 1000 give report-1000.txt and report-1000-1.txt, so the
    // earlier report is kept.
    for (int n = 0;; ++n) {
        file = folder / ("report-" + std::to_string(stamp) + (n ? "-" + std::to_string(n) : "") + ".txt");
        if (!std::filesystem::exists(file, error)) break;
    }
    std::ofstream out(file);
    out << report.ToText();
    // Closing flushes, so a failed write shows in the stream state tested next. The box is cleared
    // only after that test and keeps the player's words on failure.
    out.close();
    if (error || !out) {
        Debug::LogError("FeedbackForm could not write the report " + file.string());
        return {};
    }
    ++submits_;
    if (box) box->SetText("");
    Debug::Log("FeedbackForm report written to " + file.string());
    return file.string();
}
