/*
 * Builds the standard error report and runs guarded steps that turn a thrown std::exception into
 * one such report. ProcedureTag::text joins project, a fixed stamp, module and procedure.
 * ErrorReportText adds the description, that tag, the step number and the support request.
 * GuardedProcedure catches failures in step and test and sends the report text to the message
 * boxes it holds, then lets the caller go on.
 */
#include "common/error_report.h"

#include <exception>

#include "platform/message_boxes.h"

namespace qv {

namespace {
constexpr char kVersionStamp[] = "2021/08/31.";
}

std::string ProcedureTag::text() const {
  // No separator is put between the project and the stamp, so the project name runs straight into
  // it.
  return "in " + project + kVersionStamp + module + "." + procedure + " ";
}

ProcedureTag Form1Tag(const std::string& procedure) {
  return {"Pelvaro", "Form1", procedure};
}

ProcedureTag AddFolderTag(const std::string& procedure) {
  return {"Drelmont", "AddFolder", procedure};
}

std::string ErrorReportText(const std::string& description, const ProcedureTag& tag, int line) {
  return description + "\r\n" + tag.text() + "at line " + std::to_string(line) + "\r\r" +
         "Please email screenshot of this message to " + kSupportAddress;
}

GuardedProcedure::GuardedProcedure(MessageBoxes& messages, ProcedureTag tag)
    : messages_(messages), tag_(std::move(tag)) {}

bool GuardedProcedure::step(int line, const std::function<void()>& body) {
  // Only std::exception and its subclasses are caught; any other thrown value leaves the procedure
  // unreported.
  try {
    body();
    return true;
  } catch (const std::exception& failure) {
    report(line, failure.what());
    return false;
  }
}

bool GuardedProcedure::test(int line, const std::function<bool()>& condition) {
  try {
    return condition();
  } catch (const std::exception& failure) {
    report(line, failure.what());
    return true;
  }
}

void GuardedProcedure::report(int line, const std::string& description) {
  messages_.showError(ErrorReportText(description, tag_, line));
}

}  // namespace qv
