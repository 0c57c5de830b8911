#include "team/imported_universe.h"

#include "team/graphml_keys.h"

namespace halcyra {

void BeginImport(Universe& universe, int sectorCount) {
  SizeUniverse(universe, sectorCount);
  universe.notes.assign(1, NoteRecord{});
  universe.ports.assign(1, PortRecord{});
}

std::string SectorFault(const Universe& universe, long long value) {
  if (value >= 0 && value <= universe.sectorCount) return {};
  return std::to_string(value) + " is not a sector number (0 to " +
         std::to_string(universe.sectorCount) + "; --sectors gives more)";
}

std::string FigureFault(long long value) {
  if (value >= -32768 && value <= 32767) return {};
  return std::to_string(value) + " is out of range (-32768 to 32767)";
}

std::string NoteTextFault(std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(NoteTextLength)) {
    return "a note of " + std::to_string(bytes.size()) + " characters (at most " +
           std::to_string(NoteTextLength) + ")";
  }
  if (bytes.find_first_of("\r\n") != std::string_view::npos) return "a note with a line end";
  return {};
}

void AddImportedNote(Universe& universe, SectorNumber sector, std::string_view text) {
  NoteRecord note{};
  note.sector = sector;
  note.length = static_cast<std::uint8_t>(text.size());
  text.copy(note.text, text.size());
  universe.notes.push_back(note);
  ++universe.noteCount;
}

void AddImportedPort(Universe& universe, const PortRecord& port) {
  universe.ports.push_back(port);
  ++universe.portCount;
}

std::string EndImport(Universe& universe) {
  if (universe.noteCount > NoteLimit(universe)) {
    return std::to_string(universe.noteCount) + " notes: a universe of " +
           std::to_string(universe.sectorCount) + " sectors holds at most " +
           std::to_string(NoteLimit(universe));
  }
  if (universe.portCount > PortLimit(universe)) {
    return std::to_string(universe.portCount) + " ports: a universe of " +
           std::to_string(universe.sectorCount) + " sectors holds at most " +
           std::to_string(PortLimit(universe));
  }
  IndexWarps(universe);
  return {};
}

std::string OneLine(std::string_view reason) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string line;
  for (const char c : reason) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) {
      line += "\\x";
      line += Hex[code >> 4];
      line += Hex[code & 15];
    } else {
      line += c;
    }
  }
  return line;
}

bool DecodeToBytes(std::string_view utf8, bool controlPictures, std::string& bytes) {
  bytes.clear();
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    unsigned code = 0;
    int more = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      code = lead & 0x1F;
      more = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      code = lead & 0x0F;
      more = 2;
    } else {
      return false;  // four bytes or more: no character a database holds
    }
    for (int k = 1; k <= more; ++k) {
      if (i + k >= utf8.size()) return false;
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms are refused.
    if ((more == 1 && code < 0x80) || (more == 2 && code < 0x800)) return false;
    i += static_cast<std::size_t>(more) + 1;
    if (controlPictures && code >= ControlPictures && code < ControlPictures + 32) {
      code -= ControlPictures;
    } else if (code > 0xFF) {
      return false;
    }
    bytes += static_cast<char>(code);
  }
  return true;
}

}  // namespace halcyra
