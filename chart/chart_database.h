// Loading the database a command answers from, with one line naming the
// file and the reason when it cannot be used.
#pragma once

#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "universe/database_file.h"
#include "universe/universe.h"

namespace halcyra {

// The reader's warnings written out in full before the rest are counted.
inline constexpr int ShownWarnings = 5;

// Returns the one-line reason (without the file's name) that read could
// not read its file, tooLarge for a file over its limit, or an empty text
// when it was read.
std::string FileReadReason(const DatabaseFileRead& read, const std::string& tooLarge);

// Writes the one line that says at which size the file called name, given
// no size, was taken ("read", "imported").
void WriteSizeNote(const std::string& name, std::string_view taken, int sectors, std::ostream& err);

// Reads the bytes of the database file called name into bytes. Returns an
// empty text, or else the one-line reason it cannot be read ("FILE: no such
// file", "FILE: too large for a database ...").
std::string ReadChartDatabaseFile(const std::string& name, std::string& bytes);

// Returns the size a database of bytes is read at when no size is given:
// the highest sector number it names, at least MaxSector and at most
// LargestSectorCount.
int SizeForDatabase(std::string_view bytes);

// Reads the database bytes of the file called name into universe. With
// sizeGiven the universe is sized for the run already (its sector count is
// the limit the reader applies); without, it is read at MaxSector, and read
// again when the database names a sector above that, at the size that
// SizeForDatabase gives, one line on err saying so. The reader's first
// ShownWarnings warnings go to err, one per line, after the file's name,
// those about sectors above the limit naming it; one line counts those
// left out. When sectors above the limit were refused and the size was
// given, one hint names the size the database needs. Its report of what
// it read is dropped. Returns an empty text when the universe is loaded,
// or else the one-line reason it could not be ("FILE: not a database", ...).
std::string LoadChartDatabase(const std::string& name, std::string_view bytes, Universe& universe,
                              std::ostream& err, bool sizeGiven);

// Reads the file called name (ReadChartDatabaseFile), then its bytes as
// above.
std::string LoadChartDatabase(const std::string& name, Universe& universe, std::ostream& err,
                              bool sizeGiven = false);

// Reads the database files called names into universes, one each, all at
// one size: sectors when sizeGiven, else the largest that any of them asks
// when read alone (each read as LoadChartDatabase reads it without a size,
// then again at that size). Returns an empty text, or else the one-line
// reason of the first that cannot be used.
std::string LoadChartDatabases(std::span<const std::string> names, int sectors, bool sizeGiven,
                               std::vector<std::unique_ptr<Universe>>& universes,
                               std::ostream& err);

}  // namespace halcyra
