/*
 * Writes reports and warnings to the console alike, as lines in arrival order.
 */
#include "universe/reader_notes.h"

#include "console/console.h"

namespace halcyra {

void ConsoleReaderNotes::Report(std::string_view line) {
  WriteLine(console_, line);
}

void ConsoleReaderNotes::Warning(std::string_view line) {
  WriteLine(console_, line);
}

}  // namespace halcyra
