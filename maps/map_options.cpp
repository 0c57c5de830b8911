/*
 * Reads map options from text and checks their ranges. The parsers return false with a message in
 * error and leave their target as it was; CheckMapOptions returns the message itself, empty when
 * the options hold.
 */
#include "maps/map_options.h"

#include "universe/universe.h"

namespace halcyra {

bool ParseMapMarks(std::string_view text, MapMarks& marks, std::string& error) {
  // Names add to the marks already set. Working on a copy means that "traffic,foo" fails without
  // turning traffic on.
  MapMarks chosen = marks;
  std::string_view rest = text;
  for (;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view name = rest.substr(0, comma);
    if (name == "deadends") {
      chosen.deadEnds = true;
    } else if (name == "bottlenecks") {
      chosen.bottlenecks = true;
    } else if (name == "traffic") {
      chosen.traffic = true;
    } else if (name == "bubbles") {
      chosen.bubbles = true;
    } else {
      error = name.empty() ? "empty name in the mark list \"" + std::string(text) + "\""
                           : "unknown mark \"" + std::string(name) + "\"";
      error += " (" + std::string(MapMarkNames) + ")";
      return false;
    }
    // The end is tested after the name, so a trailing comma leaves one more, empty name:
    // "traffic," is an error, and so is an empty text.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  marks = chosen;
  return true;
}

bool ParseMapFormat(std::string_view text, MapFormat& format, std::string& error) {
  if (text == "svg") {
    format = MapFormat::Svg;
  } else if (text == "dot") {
    format = MapFormat::Dot;
  } else {
    error = "unknown map format \"" + std::string(text) + "\" (svg or dot)";
    return false;
  }
  return true;
}

std::string CheckMapOptions(const MapOptions& options, int sectorCount) {
  // A centre left out passes, as the whole universe needs none.
  if (options.around && (*options.around < 1 || *options.around > sectorCount)) {
    return "the centre sector must lie in 1.." + std::to_string(sectorCount) + ", not " +
           std::to_string(*options.around);
  }
  if (options.depth < 0) {
    return "the depth must be 0 or more, not " + std::to_string(options.depth);
  }
  return "";
}

}  // namespace halcyra
