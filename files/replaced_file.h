// A whole file written at once: it goes to a new unnamed file beside the one
// it replaces and takes that name only when complete, so a failure or a kill
// never damages the file that was there nor leaves another. Every failure is
// returned, with its cause.
#pragma once

#include <string>
#include <string_view>

namespace halcyra {

// The step of writing a file that failed, if any.
enum class FileStep {
  None,        // nothing failed
  Create,      // the new file could not be created
  Write,       // a write, the sync or the close failed
  Save,        // the complete file could not take its name
  Appeared,    // a file of that name appeared meanwhile and was left alone
  Beside,      // the new file could not be made in the folder of the file it replaces
  ReadOnly,    // the file is read-only by its mode bits, and such files are kept
  NamedPipe,   // the name is a named pipe (FIFO) that nothing reads
  Socket,      // the name is a socket, which is never written
  SharedLink,  // the name leads through another user's symbolic link in a shared folder
};

// What became of a step on a replaced file: the step that failed and the
// system's reason (errno; 0 when there is none to give).
struct FileResult {
  FileStep failed = FileStep::None;
  int error = 0;
  std::string folder;  // for Beside: the folder that could not be written

  // Returns whether the step went through.
  bool ok() const { return failed == FileStep::None; }
};

// Returns the one-line report of a failure on the file called name that
// holds a kind ("map", "report"): "cannot create the map file NAME: reason",
// "write error on the map file NAME: reason", "cannot save the map file
// NAME: reason", "the map was not saved: a file NAME appeared while it was
// being written", "cannot write beside NAME: FOLDER: reason", "NAME is
// read-only", "NAME is a named pipe that nothing reads", "NAME is a
// socket" or "NAME leads through another user's symbolic link in a shared
// folder". Returns an empty text for a result that is ok.
std::string FileFailureText(const FileResult& result, std::string_view kind, std::string_view name);

// What a name stands for, to the writer, once its symbolic links are followed.
enum class NameKind {
  None,       // no file, or one that cannot be looked at (error tells why)
  Regular,    // a regular file: replaced
  Stream,     // the file of standard output or standard error: written through it
  Device,     // a device (/dev/null, a terminal): written directly
  NamedPipe,  // a pipe: written while something reads it
  Socket,     // refused
  Directory,  // refused
};

// Returns what the name stands for; *error, when given, is set to the
// system's reason for None (ENOENT for no file).
NameKind KindOfName(const std::string& name, int* error = nullptr);

// Whether a read-only file is replaced: one whose mode bits give the user
// no write permission (for root, one with no write bit at all, mode 0444
// say).
enum class ReadOnlyFiles { Replaced, Kept };

// Turns text bound for a terminal into what the terminal is to be shown
// (TerminalText, say).
using TerminalFilter = std::string (*)(std::string_view text);

// A file being written. A regular file or no file gets a new unnamed file in
// its folder (that of the file a symbolic link leads to, for a link), which
// takes the name only at Commit, keeping the owner, group and rwx bits of
// the file it replaces; a second hard link to that file keeps the earlier
// content. A name that is the same file as standard output or standard
// error is written through that stream, where it stands; a device is written
// directly, and so is a pipe while something reads it; a pipe that nothing
// reads, and a socket, are refused. What goes to a standard stream or to a
// terminal is held and written whole at Commit, so that it never comes
// between the lines the program writes there meanwhile. A symbolic link in
// a sticky folder that others may write (/tmp), owned by neither the user
// nor the folder's owner, is never followed: the name is refused, as the
// system itself refuses it where it protects such links. Destroyed before
// Commit, it abandons the new file, leaving the earlier one as it was.
// Files may be written from several threads at once, each its own.
class ReplacedFile {
 public:
  ReplacedFile() = default;
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;
  ~ReplacedFile();

  // Opens the file of that name for writing. mayReplace tells whether a file
  // of that name may be replaced; otherwise a file that stands there at
  // Commit is left alone; readOnly tells whether a read-only file may be
  // replaced (when not, such a file fails as ReadOnly). When the name is a
  // terminal and onTerminal is given, the text is shown through it. A file
  // that stands there whose folder cannot be written fails as Beside, naming
  // the folder. Where the file system refuses unnamed files, the new file is
  // named after the target (NAME.XXXXXX) from the start, and until Commit or
  // Abandon every signal that would end the program removes it first.
  FileResult Open(const std::string& name, bool mayReplace,
                  ReadOnlyFiles readOnly = ReadOnlyFiles::Replaced,
                  TerminalFilter onTerminal = nullptr);

  // Writes text, all of it, unbuffered (held until Commit for a standard
  // stream or a terminal); after a failure (of the write or of Open) every
  // further write fails with the same result.
  FileResult Write(std::string_view text);

  // Completes the file: writes what was held, syncs and closes the new file
  // and gives it the name.
  // On failure the new file is removed and any other file left as it was.
  // After a failed Open it returns that failure; a file never opened,
  // abandoned or already completed has nothing to commit and returns ok.
  FileResult Commit();

  // Closes and removes the new file, leaving the earlier one as it was.
  void Abandon();

  // Returns the name the file was opened under.
  const std::string& name() const { return name_; }

  // Returns whether the text is held until Commit (for a standard stream or
  // a terminal), so that what the program writes there itself is to be
  // flushed before Commit.
  bool heldUntilCommit() const { return held_; }

 private:
  // Writes text to the descriptor now; a failure becomes the write result.
  FileResult WriteNow(std::string_view text);

  int descriptor_ = -1;
  int folder_ = -1;       // the target's folder, while the new file is unnamed
  bool unnamed_ = false;  // the new file has no name yet
  bool held_ = false;     // the text is held until Commit: a standard stream or a terminal
  std::string heldText_;  // the text held
  TerminalFilter shown_ = nullptr;  // what a terminal is shown of the text; none: the text itself
  int watch_ = -1;                  // the watch on the named new file, if any
  FileResult writeResult_;          // the first failed write; ok while every write went through
  std::string name_;                // the name as given
  std::string target_;              // the file replaced: the name with its links followed
  std::string baseName_;            // the last part of target_, named in folder_
  std::string temporaryName_;       // the named new file beside it, once it has a name
  bool direct_ = false;             // written directly: a device or a stream
  bool mayReplace_ = false;         // a file at target_ may be replaced
};

}  // namespace halcyra
