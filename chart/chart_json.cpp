/*
 * Builds the JSON pieces that commands put together into documents, and writes the finished
 * document. Absent values become null rather than missing keys, and the ordered document type
 * keeps keys in the order they are inserted here. Database text passes through a byte-by-byte
 * conversion to UTF-8, which has an exact inverse for reading it back.
 */
#include "chart/chart_json.h"

#include "chart/port_trade.h"
#include "traffic/sector_description.h"

namespace halcyra {

// A byte from 128 up splits into its top two bits and its low six: 0xE9 becomes 0xC3 0xA9.
std::string JsonText(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

// Text is emptied first and filled as decoding goes, so after a false return it holds the
// characters before the bad one.
bool TextFromJson(std::string_view utf8, std::string& text) {
  text.clear();
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      text += static_cast<char>(lead);
      continue;
    }
    // Codes 128..255 take two bytes, 110000xx 10xxxxxx.
    if ((lead & 0xFC) != 0xC0 || i + 1 >= utf8.size()) return false;
    const auto trail = static_cast<unsigned char>(utf8[++i]);
    if ((trail & 0xC0) != 0x80) return false;
    const int code = ((lead & 0x03) << 6) | (trail & 0x3F);
    // The lead bytes 0xC0 and 0xC1 pass the mask above but end here: 0xC1 0xBF would give 127,
    // which has a one-byte form.
    if (code < 0x80) return false;  // an overlong form
    text += static_cast<char>(code);
  }
  return true;
}

Json SectorOrNull(int sector) {
  return sector == 0 ? Json(nullptr) : Json(sector);
}

Json PortClassJson(int code) {
  if (code == NoPort) return nullptr;
  return std::string(PortClassName(code));
}

Json TradingJson(const PortRecord* port) {
  if (!port) return nullptr;
  Json trading = Json::object();
  for (int good = 0; good < GoodsCount; ++good) {
    trading[std::string(1, GoodLetters[good])] = {{"amount", port->amounts[good]},
                                                  {"percent", port->percents[good]}};
  }
  return trading;
}

Json MarksJson(int flags) {
  struct Mark {
    int flag;
    const char* name;
  };
  // The order of this table, not of the bits, sets the order of the names; bits without a row are
  // ignored.
  static constexpr Mark Marks[] = {{FlagSpaceLane, "space_lane"},
                                   {FlagStarDock, "star_dock"},
                                   {FlagFighters, "fighters"},
                                   {FlagNote, "note"}};
  Json marks = Json::array();
  for (const Mark& mark : Marks) {
    if (flags & mark.flag) marks.push_back(mark.name);
  }
  return marks;
}

Json SectorsJson(const SectorNumber* sectors, int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) list.push_back(sectors[i]);
  return list;
}

// The dump throws on a string that is not valid UTF-8, so database text must have gone through
// JsonText.
void WriteJson(std::ostream& out, const Json& document) {
  out << document.dump(2) << '\n';
}

}  // namespace halcyra
