// A whole file written at once: it goes to a new file beside the one it
// replaces and takes that name only when complete, so a failure never
// damages the file that was there. Every failure is returned, with its cause.
#pragma once

#include <string>
#include <string_view>

namespace halcyra {

// The step of writing a file that failed, if any.
enum class FileStep {
  None,      // nothing failed
  Create,    // the new file could not be created
  Write,     // a write, the sync or the close failed
  Save,      // the complete file could not take its name
  Appeared,  // a file of that name appeared meanwhile and was left alone
};

// What became of a step on a replaced file: the step that failed and the
// system's reason (errno; 0 when there is none to give).
struct FileResult {
  FileStep failed = FileStep::None;
  int error = 0;

  // Returns whether the step went through.
  bool ok() const { return failed == FileStep::None; }
};

// Returns the one-line report of a failure on the file called name that
// holds a kind ("map", "report"): "cannot create the map file NAME: reason",
// "write error on the map file NAME: reason", "cannot save the map file
// NAME: reason", or "the map was not saved: a file NAME appeared while it
// was being written". Returns an empty text for a result that is ok.
std::string FileFailureText(const FileResult& result, std::string_view kind, std::string_view name);

// A file being written. When the name is a regular file or no file, the
// bytes go to a new file beside it (beside the file a symbolic link leads
// to, for a link), which replaces it only at Commit; an existing name that
// is no regular file (a device) is written directly. Destroyed before Commit,
// it abandons the new file, leaving the earlier one as it was.
class ReplacedFile {
 public:
  ReplacedFile() = default;
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;
  ~ReplacedFile();

  // Opens the file of that name for writing. mayReplace tells whether a file
  // of that name may be replaced; otherwise a file that stands there at
  // Commit is left alone. From here until Commit or Abandon, an interrupt, a
  // termination or a hang-up signal removes the new file before it ends the
  // program as before. Requires that no other ReplacedFile is open.
  FileResult Open(const std::string& name, bool mayReplace);

  // Writes text, all of it, unbuffered; after a failure (of the write or of
  // Open) every further write fails with the same result.
  FileResult Write(std::string_view text);

  // Completes the file: syncs and closes the new file and gives it the name.
  // On failure the new file is removed and any other file left as it was.
  // After a failed Open it returns that failure; a file never opened,
  // abandoned or already completed has nothing to commit and returns ok.
  FileResult Commit();

  // Closes and removes the new file, leaving the earlier one as it was.
  void Abandon();

  // Returns the name the file was opened under.
  const std::string& name() const { return name_; }

 private:
  int descriptor_ = -1;
  FileResult writeResult_;     // the first failed write; ok while every write went through
  std::string name_;           // the name as given
  std::string target_;         // the file replaced: the name with its links followed
  std::string temporaryName_;  // the new file beside it; empty when written directly
  bool mayReplace_ = false;    // a file at target_ may be replaced
};

}  // namespace halcyra
