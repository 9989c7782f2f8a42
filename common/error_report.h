#pragma once
// The standard error report shared by every guarded procedure.
//
// A guarded procedure runs numbered steps. When a step throws, one message box
// ("Application Error", OK, warning icon) names the failure, the procedure's
// location tag and the step's line, and the procedure goes on with the next
// step. A failed test goes on with the steps that the test guards.
#include <functional>
#include <string>

namespace qv {

class MessageBoxes;

// Where the support address is written: the one place to change it.
inline constexpr char kSupportAddress[] = "support@quillvane.example";

// "in Pelvaro2021/08/31.Form1.Form_Load " and its kin.
struct ProcedureTag {
  std::string project;    // "Pelvaro" for Form1, "Drelmont" for AddFolder
  std::string module;     // "Form1", "AddFolder"
  std::string procedure;  // "Form_Load", "GetSubDirectories2016"
  std::string text() const;
};

ProcedureTag Form1Tag(const std::string& procedure);
ProcedureTag AddFolderTag(const std::string& procedure);

// The text of the report for a failure with this description.
std::string ErrorReportText(const std::string& description, const ProcedureTag& tag, int line);

class GuardedProcedure {
 public:
  GuardedProcedure(MessageBoxes& messages, ProcedureTag tag);

  // Runs one numbered step. Returns false when it failed (and was reported).
  bool step(int line, const std::function<void()>& body);

  // Evaluates a test. When evaluating it fails, the failure is reported and
  // the result is true: the procedure goes on with what the test guards.
  bool test(int line, const std::function<bool()>& condition);

  // Reports a failure caught elsewhere in the procedure.
  void report(int line, const std::string& description);

 private:
  MessageBoxes& messages_;
  ProcedureTag tag_;
};

}  // namespace qv
