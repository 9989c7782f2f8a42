// DocToEpub.exe as the program runs it: arguments, exit codes, messages,
// output that appears whole or not at all, and the library beside the tool.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "document_io.h"
#include "sample_document.h"
#include "test_support.h"

// Passed to posix_spawn so the tool runs with this test's environment.
extern char** environ;

namespace doc_test {
namespace {

// What one run of the tool left behind: its exit status, or -1 when it did not exit normally, and
// the full text it wrote to stdout and stderr.
struct ToolRun {
  int exit_code;
  std::string out, err;
};

// Starts the tool at the exact path given, with no PATH search, and sends its stdout and stderr to
// files in dir. It then waits for the tool, reads those files and deletes them, so dir holds only
// what the test and the tool made. The directory counts below rely on that.
ToolRun RunTool(const fs::path& tool, const std::vector<std::string>& args, const TempDir& dir) {
  std::vector<std::string> argv_strings = {tool.string()};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers stay valid because argv_strings is not changed after this loop; argv ends with
  // the null entry that exec requires.
  for (std::string& s : argv_strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  fs::path out = dir / ".stdout", err = dir / ".stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptors 1 and 2 of the child are opened on the capture files before the tool starts, and
  // O_TRUNC makes each run begin with empty files.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0);
  int status = 0;
  waitpid(pid, &status, 0);
  // WEXITSTATUS means something only after a normal exit, so a run ended by a signal reports -1,
  // which no test expects.
  ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  fs::remove(out);
  fs::remove(err);
  return run;
}

class DocToEpubTool : public testing::Test {
 protected:
  // Each test starts with the sample document written as DOCX under the name in.doc, so the tool
  // has to recognise its input by content rather than by extension.
  void SetUp() override {
    doc::WriteDocument(SampleDocument(), dir_ / "in.doc", doc::OutputFormat::kDocx);
  }
  ToolRun Tool(const std::vector<std::string>& args) {
    return RunTool(DOC_TO_EPUB_EXE, args, dir_);
  }
  TempDir dir_;
};

// Zero arguments and a single argument must both give exit code 2 and exactly one usage line on
// stdout. The count of 1 at the end shows the tool created nothing beside in.doc.
TEST_F(DocToEpubTool, FewerThanTwoArgumentsPrintOneUsageLine) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {(dir_ / "in.doc").string()}}) {
    ToolRun run = Tool(args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_NE(run.out.find("DOC"), std::string::npos);
    EXPECT_NE(run.out.find("EPUB"), std::string::npos);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

TEST_F(DocToEpubTool, ConvertsAndIgnoresExtraArguments) {
  // The EPUB goes to DOC_EPUB_CHECK_DIR rather than the temporary folder, so it outlives the test.
  fs::path epub = fs::path(DOC_EPUB_CHECK_DIR) / "tool-output.epub";
  fs::create_directories(epub.parent_path());
  ToolRun run = Tool({(dir_ / "in.doc").string(), epub.string(), "--extra", "ignored"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(run.err.empty());
  EXPECT_EQ(ReadEntry(epub, "mimetype"), "application/epub+zip");
  // The output format follows the extension: each of these must convert with exit 0 and give more
  // than 100 bytes.
  for (const char* name : {"out.docx", "out.html", "out.txt", "out.md"}) {
    EXPECT_EQ(Tool({(dir_ / "in.doc").string(), (dir_ / name).string()}).exit_code, 0) << name;
    EXPECT_GT(fs::file_size(dir_ / name), 100u) << name;
  }
}

TEST_F(DocToEpubTool, ReadsAnRtfSavedAsDoc) {
  // An RTF file renamed to .doc must still be read, and its heading text must reach the EPUB's
  // navigation document.
  fs::copy_file(fs::path(DOC_FIXTURE_DIR) / "converted" / "garden-notes.rtf",
                dir_ / "garden-notes.doc");
  fs::path epub = fs::path(DOC_EPUB_CHECK_DIR) / "tool-rtf-as-doc.epub";
  fs::create_directories(epub.parent_path());
  ToolRun run = Tool({(dir_ / "garden-notes.doc").string(), epub.string()});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(ReadEntry(epub, "EPUB/nav.xhtml").find("Starting on a Slope"), std::string::npos);
}

TEST_F(DocToEpubTool, WhatTheReaderLeftOutIsOneWarningLineAndTheRunSucceeds) {
  DocxParts parts;
  parts.body = "<w:p><w:r><w:t>Body</w:t></w:r></w:p>";
  parts.relationships =
      "<Relationship Id=\"c\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments\" "
      "Target=\"comments.xml\"/>";
  parts.parts["word/comments.xml"] = std::string("<w:comments") + kWordNamespaces +
                                     "><w:comment w:id=\"0\"><w:p><w:r><w:t>Note</w:t></w:r>"
                                     "</w:p></w:comment></w:comments>";
  // The package holds one comment. The run must still exit 0, report it as one exact warning line
  // on stderr that names the input, and keep it out of the text output.
  WriteDocxPackage(dir_ / "commented.docx", parts);
  ToolRun run = Tool({(dir_ / "commented.docx").string(), (dir_ / "commented.txt").string()});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "DocToEpub: " + (dir_ / "commented.docx").string() +
                         ": 1 comment left out (comments are not part of the text)\n");
  EXPECT_EQ(ReadFile(dir_ / "commented.txt"), "Body\n");
}

TEST_F(DocToEpubTool, BadInputNamesTheFileAndLeavesTheOldOutput) {
  WriteFile(dir_ / "old.epub", "previous result");
  // The bytes begin with the ZIP local-header signature, but the rest is not an archive.
  WriteFile(dir_ / "broken.doc", "PK\x03\x04 not really a zip");
  ToolRun run = Tool({(dir_ / "broken.doc").string(), (dir_ / "old.epub").string()});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find((dir_ / "broken.doc").string()), std::string::npos);
  // The old output must be unchanged, so the tool may replace the output only once conversion has
  // succeeded.
  EXPECT_EQ(ReadFile(dir_ / "old.epub"), "previous result");
}

TEST_F(DocToEpubTool, UnwritableOutputExitsThreeAndLeavesNothingBehind) {
  // A missing parent folder gives exit 3 and an error that names the output.
  ToolRun run = Tool({(dir_ / "in.doc").string(), (dir_ / "no-such-folder" / "out.epub").string()});
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_NE(run.err.find("out.epub"), std::string::npos);
  fs::create_directory(dir_ / "locked");
  WriteFile(dir_ / "locked" / "out.epub", "keep me");
  // Read and execute only: files in the folder can be listed and read but not created or replaced.
  fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  if (geteuid() != 0) {  // root writes anywhere
    EXPECT_EQ(Tool({(dir_ / "in.doc").string(), (dir_ / "locked" / "out.epub").string()}).exit_code,
              3);
  }
  // Write permission is restored before the checks so the file can be read and the temporary
  // folder removed.
  fs::permissions(dir_ / "locked", fs::perms::owner_all);
  EXPECT_EQ(ReadFile(dir_ / "locked" / "out.epub"), "keep me");
  // Exactly one entry means the failed run left no partial or temporary file beside out.epub.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "locked"), fs::directory_iterator()), 1);
}

TEST_F(DocToEpubTool, UnknownOutputExtensionIsAUsageError) {
  ToolRun run = Tool({(dir_ / "in.doc").string(), (dir_ / "out.pdf").string()});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_FALSE(fs::exists(dir_ / "out.pdf"));
}

TEST_F(DocToEpubTool, NeverWritesOverItsInput) {
  doc::WriteDocument(SampleDocument(), dir_ / "same.docx", doc::OutputFormat::kDocx);
  std::string before = ReadFile(dir_ / "same.docx");
  // The output path reaches the input through ".", so the tool has to compare resolved paths to
  // see that they are the same file.
  ToolRun run = Tool({(dir_ / "same.docx").string(), (dir_.path() / "." / "same.docx").string()});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("replace the input"), std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "same.docx"), before);
}

TEST_F(DocToEpubTool, RunsWhenCopiedWithItsLibraryIntoAnotherFolder) {
  fs::path folder = dir_ / "copied";
  fs::create_directory(folder);
  fs::copy_file(DOC_TO_EPUB_EXE, folder / "DocToEpub.exe");
  // Only the tool and its library are copied, and the run must still succeed from the new folder.
  // The capture files still go to dir_, not to the copied folder.
  fs::copy_file(DOC_LIBRARY, folder / "Aspose.Words.dll");
  ToolRun run = RunTool(folder / "DocToEpub.exe",
                        {(dir_ / "in.doc").string(), (dir_ / "copied.epub").string()}, dir_);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(fs::exists(dir_ / "copied.epub"));
}

}  // namespace
}  // namespace doc_test
