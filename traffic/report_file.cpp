#include "traffic/report_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "console/questions.h"
#include "console/terminal_text.h"

namespace halcyra {

namespace {

namespace fs = std::filesystem;

// What the file holds, for the error reports.
constexpr std::string_view ReportKind = "report";

enum class NameTest {
  Missing,   // no file of that name, in a directory that exists: usable
  Exists,    // an existing file: usable when the user agrees to replace it
  Unusable,  // anything else: asked for again without a word
};

// Tells apart by what the file writer makes of the name and by opening it
// for reading, as the platform reports it: a directory, a pipe (whose open
// would wait for a writer for ever) and a socket are unusable; the file of
// standard output or standard error exists (it is written through that
// stream); a name whose directory part is missing or is not a directory is
// unusable; ENOENT counts as a missing file only when the name's directory
// exists, since a missing directory part gives ENOENT as well. Every other
// failure (refused access, a name too long, ...) is unusable too, and so is
// a name holding a NUL.
NameTest TestReportName(const std::string& name) {
  // No file has a NUL in its name: the system would see only the part
  // before it, and test and create another file than the one named.
  if (name.find('\0') != std::string::npos) return NameTest::Unusable;
  switch (KindOfName(name)) {
    case NameKind::Directory:
    case NameKind::NamedPipe:
    case NameKind::Socket:
      return NameTest::Unusable;
    case NameKind::Stream:
      return NameTest::Exists;
    case NameKind::None:
    case NameKind::Regular:
    case NameKind::Device:
      break;
  }
  std::error_code ignored;
  errno = 0;
  if (std::FILE* file = std::fopen(name.c_str(), "rb")) {
    std::fclose(file);
    return NameTest::Exists;
  }
  if (errno != ENOENT) return NameTest::Unusable;
  const fs::path directory = fs::path(name).parent_path();
  if (directory.empty()) return NameTest::Missing;  // the working directory
  return fs::is_directory(directory, ignored) ? NameTest::Missing : NameTest::Unusable;
}

}  // namespace

std::string AskReportFileName(Console& console, std::string_view prompt,
                              std::string_view defaultName, bool* replaces) {
  std::string name;
  for (;;) {
    Write(console, prompt);
    Write(console, "[");
    Write(console, defaultName);
    Write(console, "]  ");
    // One character more than a kept text, to tell a name that is too long.
    ReadAnswerLine(console, name, MaxTextLength + 1);
    // With the input at its end no name can ever come: end as for "abort".
    if (console.inputEnded) EndProgram();
    // Cut short it could name another file: asked for again.
    if (name.size() > MaxTextLength) continue;
    if (name.empty()) name = defaultName;
    if (name == "abort") EndProgram();
    switch (TestReportName(name)) {
      case NameTest::Missing:
        if (replaces) *replaces = false;
        return name;
      case NameTest::Exists:
        Write(console, "File already exists! ");
        if (AskYesNo(console, "Overwrite? ")) {
          if (replaces) *replaces = true;
          return name;
        }
        break;
      case NameTest::Unusable:
        break;
    }
  }
}

ReportFileBuffer::int_type ReportFileBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char character = traits_type::to_char_type(c);
  return xsputn(&character, 1) == 1 ? c : traits_type::eof();
}

std::streamsize ReportFileBuffer::xsputn(const char* text, std::streamsize count) {
  if (file == nullptr) return 0;
  failure = file->Write(std::string_view(text, static_cast<std::size_t>(count)));
  return failure.ok() ? count : 0;
}

void OpenReportFile(ReportFile& report, const std::string& name, bool replaces, Console* console) {
  report.buffer.file = &report.file;
  report.buffer.console = console;
  report.buffer.failure = {};
  const FileResult opened = report.file.Open(name, replaces, ReadOnlyFiles::Replaced, TerminalText);
  if (!opened.ok()) Fatal(FileFailureText(opened, ReportKind, name));
}

void WriteReport(std::ostream& report, std::string_view text) {
  report.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (report) return;
  std::string message = "write error on the report file";
  if (const auto* buffer = dynamic_cast<const ReportFileBuffer*>(report.rdbuf())) {
    if (buffer->file != nullptr) {
      FileResult failure = buffer->failure;
      failure.failed = FileStep::Write;
      message = FileFailureText(failure, ReportKind, buffer->file->name());
    }
  }
  Fatal(message);
}

void WriteReportLineEnd(std::ostream& report) {
  WriteReport(report, "\r\n");
}

void WriteReportLine(std::ostream& report, std::string_view text) {
  WriteReport(report, text);
  WriteReportLineEnd(report);
}

void CloseReportFile(ReportFile& report) {
  // A report held for a standard stream or a terminal comes whole, after
  // what the console holds back.
  if (report.buffer.console != nullptr && report.file.heldUntilCommit()) {
    FlushConsole(*report.buffer.console);
  }
  const FileResult saved = report.file.Commit();
  if (!saved.ok()) Fatal(FileFailureText(saved, ReportKind, report.file.name()));
}

}  // namespace halcyra
