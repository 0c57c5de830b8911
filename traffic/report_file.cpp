#include "traffic/report_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "console/questions.h"

namespace halcyra {

namespace {

namespace fs = std::filesystem;

enum class NameTest {
  Missing,   // no file of that name, in a directory that exists: usable
  Exists,    // an existing file: usable when the user agrees to replace it
  Unusable,  // anything else: asked for again without a word
};

// Tells apart by opening the name for reading, as the platform reports it:
// a directory (which may open for reading) and a name whose directory part is
// missing or is not a directory are unusable; ENOENT counts as a missing file
// only when the name's directory exists, since a missing directory part gives
// ENOENT as well. Every other failure (refused access, a name too long, ...)
// is unusable too. So is a pipe, whose open would wait for a writer for ever,
// and a name holding a NUL.
NameTest TestReportName(const std::string& name) {
  // No file has a NUL in its name: the system would see only the part
  // before it, and test and create another file than the one named.
  if (name.find('\0') != std::string::npos) return NameTest::Unusable;
  std::error_code ignored;
  const fs::file_status status = fs::status(name, ignored);
  if (fs::is_directory(status) || fs::is_fifo(status)) return NameTest::Unusable;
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
                              std::string_view defaultName) {
  std::string name;
  for (;;) {
    Write(console, prompt);
    Write(console, "[");
    Write(console, defaultName);
    Write(console, "]  ");
    ReadAnswerLine(console, name);
    // With the input at its end no name can ever come: end as for "abort".
    if (console.inputEnded) EndProgram();
    if (name.empty()) name = defaultName;
    if (name == "abort") EndProgram();
    switch (TestReportName(name)) {
      case NameTest::Missing:
        return name;
      case NameTest::Exists:
        Write(console, "File already exists! ");
        if (AskYesNo(console, "Overwrite? ")) return name;
        break;
      case NameTest::Unusable:
        break;
    }
  }
}

void CreateReportFile(std::ofstream& report, const std::string& name) {
  errno = 0;
  report.open(name, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!report.is_open()) {
    const int reason = errno;
    std::string message = "cannot create the report file " + name;
    if (reason != 0) message += std::string(": ") + std::strerror(reason);
    Fatal(message);
  }
}

void WriteReport(std::ostream& report, std::string_view text) {
  report.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!report) Fatal("write error on the report file");
}

void WriteReportLineEnd(std::ostream& report) {
  WriteReport(report, "\r\n");
}

void WriteReportLine(std::ostream& report, std::string_view text) {
  WriteReport(report, text);
  WriteReportLineEnd(report);
}

void CloseReportFile(std::ofstream& report) {
  report.close();
  if (!report) Fatal("write error on the report file");
}

}  // namespace halcyra
