// The checks and records that every reader of another tool's universe
// shares: what a database can hold, so that a universe read from JSON or
// GraphML writes as a database its reader reads back the same.
#pragma once

#include <string>
#include <string_view>

#include "universe/universe.h"

namespace halcyra {

// Sizes universe to sectorCount sectors with no notes, ports or Star Dock,
// ready for the records of an import.
void BeginImport(Universe& universe, int sectorCount);

// Returns the reason value is no sector number 0..N of universe, or an empty
// text.
std::string SectorFault(const Universe& universe, long long value);

// Returns the reason value does not fit a database's 16-bit figure, or an
// empty text.
std::string FigureFault(long long value);

// Returns the reason bytes cannot be a note's text (longer than
// NoteTextLength bytes, or holding a line end), or an empty text.
std::string NoteTextFault(std::string_view bytes);

// Appends a note record of sector with text, which NoteTextFault accepts.
void AddImportedNote(Universe& universe, SectorNumber sector, std::string_view text);

// Appends port as the next port record.
void AddImportedPort(Universe& universe, const PortRecord& port);

// Ends the import: returns the reason the universe holds more notes or ports
// than a database of its size can be read back with (the menu program's 40
// and 420 at 1000 sectors), or an empty text with the warps indexed.
std::string EndImport(Universe& universe);

// Returns reason with each control character it quotes from the input
// written as \xNN, so that it stays one line.
std::string OneLine(std::string_view reason);

// Decodes UTF-8 text into the 8-bit bytes a database holds, each character
// U+0000..U+00FF the byte of its code; with controlPictures, U+2400..U+241F
// stand for the bytes 0..31. Returns false for bad UTF-8 or another
// character.
bool DecodeToBytes(std::string_view utf8, bool controlPictures, std::string& bytes);

}  // namespace halcyra
