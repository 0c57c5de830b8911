/*
 * Keeps computed map positions in a text file and reads them back. The header names the format
 * version, the sector count and the graph; the last line holds the number of placed sectors and a
 * hash of all the text before it. ReadCachedLayout takes a file only if all of these agree, so
 * header and last line must be built alike on both sides. On any mismatch it returns false and
 * leaves positions untouched.
 */
#include "serve/layout_cache.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "files/replaced_file.h"

namespace halcyra {

namespace {

// Fills the digits from the right and keeps leading zeros: 255 gives "00000000000000ff".
std::string Hex(std::uint64_t value) {
  char text[17];
  for (int i = 15; i >= 0; --i) {
    text[i] = "0123456789abcdef"[value & 0xf];
    value >>= 4;
  }
  text[16] = '\0';
  return text;
}

// The first lines of the file of graph: what it is the layout of.
std::string Header(std::string_view graph, int sectorCount) {
  // The graph's size stands beside its hash, so graphs of different length are told apart even if
  // their hashes are equal.
  return "halcyra map layout " + std::to_string(LayoutCacheVersion) + "\nsectors " +
         std::to_string(sectorCount) + "\ngraph " + Hex(LayoutHash(graph)) + " " +
         std::to_string(graph.size()) + "\n";
}

// Reads the whole number at the start of text up to a blank or its end;
// moves text past it and the blank.
bool TakeNumber(std::string_view& text, int& number) {
  // from_chars takes a minus sign but no leading blank, and fails on a number too large for int.
  // As only one blank is removed below, a doubled blank makes the next call fail.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
  return true;
}

bool MakeFolder(const std::string& folder, std::string& reason) {
  // Each missing folder on the way, as mkdir -p; the last one the user's own.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    // EEXIST is also what mkdir reports for a plain file of that name, which is why the finished
    // path is checked with stat below.
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      reason = "cannot create the folder " + part + ": " + std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) break;
  }
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    reason = "cannot create the folder " + folder + ": " + std::strerror(ENOTDIR);
    return false;
  }
  return true;
}

}  // namespace

// A relative path counts as not set, so a relative xdgCacheHome falls through to home. The result
// is empty when neither is absolute.
std::string LayoutCacheFolder(const char* xdgCacheHome, const char* home) {
  if (xdgCacheHome && xdgCacheHome[0] == '/') return std::string(xdgCacheHome) + "/halcyra";
  if (home && home[0] == '/') return std::string(home) + "/.cache/halcyra";
  return {};
}

std::uint64_t LayoutHash(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : text) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed, so the hash is
    // the same everywhere. It is part of file names and contents: changing it makes existing files
    // unusable.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string LayoutCachePath(const std::string& folder, std::string_view graph, int sectorCount) {
  return folder + "/layout-v" + std::to_string(LayoutCacheVersion) + "-" +
         std::to_string(sectorCount) + "-" + Hex(LayoutHash(graph)) + ".txt";
}

bool ReadCachedLayout(const std::string& path, std::string_view graph, int sectorCount,
                      MapPositions& positions) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream whole;
  whole << in.rdbuf();
  if (in.bad()) return false;
  const std::string content = whole.str();
  const std::string header = Header(graph, sectorCount);
  if (content.compare(0, header.size(), header) != 0) return false;
  // The last line: "end COUNT HASH", HASH that of everything before it.
  const std::size_t endLine = content.rfind("\nend ");
  if (endLine == std::string::npos || content.back() != '\n') return false;
  // The body includes the line break before "end", as the writer's hash does. The offsets 5 and 6
  // then cut "\nend " from the front and the final line break from the back.
  const std::string_view body(content.data(), endLine + 1);
  std::string_view last(content.data() + endLine + 5, content.size() - endLine - 6);
  int count = 0;
  if (!TakeNumber(last, count) || last != Hex(LayoutHash(body))) return false;

  MapPositions read;
  // Sized for the largest universe so that a sector number is its own index; sectorCount must not
  // exceed LargestSectorCount.
  read.at.assign(LargestSectorCount + 1, MapPoint{});
  std::string_view lines = body.substr(header.size());
  int placed = 0;
  while (!lines.empty()) {
    const std::size_t newline = lines.find('\n');
    std::string_view line = lines.substr(0, newline);
    lines.remove_prefix(newline + 1);
    int sector = 0;
    MapPoint point;
    // A line is three numbers and nothing more, such as "17 120 -45"; a sector out of range or
    // listed twice rejects the whole file.
    if (!TakeNumber(line, sector) || !TakeNumber(line, point.x) || !TakeNumber(line, point.y) ||
        !line.empty() || sector < 1 || sector > sectorCount || read.at[sector].placed) {
      return false;
    }
    point.placed = true;
    read.at[sector] = point;
    ++placed;
  }
  if (placed != count) return false;
  read.ok = true;
  positions = std::move(read);
  return true;
}

std::string WriteCachedLayout(const std::string& path, std::string_view graph, int sectorCount,
                              const MapPositions& positions) {
  std::string reason;
  if (!MakeFolder(path.substr(0, path.rfind('/')), reason)) return reason;
  std::string text = Header(graph, sectorCount);
  int count = 0;
  for (int sector = 1; sector <= sectorCount; ++sector) {
    const MapPoint& point = positions.at[sector];
    // Sectors without a place are not written, and reading leaves them as a default MapPoint.
    if (!point.placed) continue;
    text += std::to_string(sector) + ' ' + std::to_string(point.x) + ' ' + std::to_string(point.y) +
            '\n';
    ++count;
  }
  // The right side is worked out before anything is appended, so the hash covers the text up to
  // this line but not the line itself.
  text += "end " + std::to_string(count) + ' ' + Hex(LayoutHash(text)) + '\n';
  ReplacedFile file;
  FileResult result = file.Open(path, true);
  // Each step runs only if the one before succeeded, so a failed write is never committed.
  if (result.ok()) result = file.Write(text);
  if (result.ok()) result = file.Commit();
  return FileFailureText(result, "map layout", path);
}

}  // namespace halcyra
