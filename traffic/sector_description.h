// The one-line description of a sector: its number, a labelled figure, its
// port with the trading figures, its marks, its note and its dead-end tunnel.
#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>

#include "console/console.h"
#include "universe/sector_knowledge.h"
#include "universe/universe.h"

namespace halcyra {

// A text of at most MaxTextLength characters in fixed storage; appending
// beyond that length cuts the text there.
struct LineText {
  char characters[MaxTextLength];
  std::size_t length = 0;
};

// Appends piece to text, cut at MaxTextLength characters.
void AppendText(LineText& text, std::string_view piece);

inline std::string_view TextOf(const LineText& text) {
  return std::string_view(text.characters, text.length);
}

// Returns the decimal digits of value ("-" in front when negative) centred in
// width columns: blanks are added one at a time, at the end while the text
// has an odd length and in front while it has an even one. A text already
// width long or longer is returned whole.
LineText CenteredNumber(long long value, int width);

// Returns the trading figures of port record portIndex (1..portCount) as
// " F: amount percent% O: ... E: ...%", or " Port data not found!" for 0.
LineText PortDataText(const Universe& universe, int portIndex);

// Returns one blank and the text of the sector's note, or " Missing note! "
// when the sector has none.
LineText NoteText(const Universe& universe, int sector);

// Returns the description line of sector. The figure, centred in 2 columns
// after label, is left out (label too) when it is -1. With records (the
// index of universe's port and note records), its records are looked up
// there rather than searched for: the same line, in constant time.
LineText SectorDescription(const Universe& universe, SectorNumber sector, std::string_view label,
                           long long figure, const RecordIndex* records = nullptr);

// Writes the description line of sector and a line end to the console and,
// when alsoToReport, the same line and a CR LF line end to report.
void DescribeSector(Console& console, const Universe& universe, SectorNumber sector,
                    std::string_view label, long long figure, bool alsoToReport,
                    std::ostream& report);

}  // namespace halcyra
