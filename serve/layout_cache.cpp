/*
 * Keeps map layouts as text files that are checked against themselves when read. Header opens a
 * file with the version, the sector count and the graph's hash and length; the last line holds the
 * number of places and a hash over all before it. The writer and the reader both build these with
 * Header, LayoutHash and Hex, so the two must change together. The writer makes no folders:
 * OwnCacheFolder has to accept the folder first.
 */
#include "serve/layout_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

namespace halcyra {

namespace {

// Fills 16 digits from the last to the first and keeps leading zeros: 255 gives 00000000000000ff.
// The fixed width lets the reader compare hashes as text.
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
  return "halcyra map layout " + std::to_string(LayoutCacheVersion) + "\nsectors " +
         std::to_string(sectorCount) + "\ngraph " + Hex(LayoutHash(graph)) + " " +
         std::to_string(graph.size()) + "\n";
}

// Reads the whole number at the start of text up to a blank or its end;
// moves text past it and the blank.
bool TakeNumber(std::string_view& text, int& number) {
  // from_chars takes a minus but no plus or leading blank, and fails on a number too large for an
  // int. Just one blank is passed over, so two blanks between numbers make the next call fail.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
  return true;
}

// Creates each missing folder of path, as mkdir -p, each 0700.
bool MakeFolders(const std::string& folder, std::string& reason) {
  // The search starts at 1 so that the leading / gives no empty name: /a/b makes /a, then /a/b. A
  // name that exists passes whatever it is; OwnCacheFolder judges the last one.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      reason = "cannot create the folder " + part + ": " + std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}

}  // namespace

std::string LayoutCacheFolder(const char* xdgCacheHome, const char* home) {
  if (xdgCacheHome && xdgCacheHome[0] == '/') return std::string(xdgCacheHome) + "/halcyra";
  if (home && home[0] == '/') return std::string(home) + "/.cache/halcyra";
  return {};
}

bool OwnCacheFolder(const std::string& folder, std::string& reason) {
  if (!MakeFolders(folder, reason)) return false;
  struct stat status {};
  if (lstat(folder.c_str(), &status) != 0) {
    reason = "cannot use the folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  const char* fault = nullptr;
  if (S_ISLNK(status.st_mode)) {
    fault = "is a symbolic link";
  } else if (!S_ISDIR(status.st_mode)) {
    fault = "is not a folder";
  } else if (status.st_uid != geteuid()) {
    fault = "belongs to another user";
  } else if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    fault = "may be written by other users";
  }
  if (fault) {
    reason = folder + " " + fault;
    return false;
  }
  if ((status.st_mode & 07777) != 0700 && chmod(folder.c_str(), 0700) != 0) {
    reason = "cannot make the folder " + folder + " private: " + std::strerror(errno);
    return false;
  }
  return true;
}

std::size_t MaxLayoutFileBytes(int sectorCount) {
  // For 1000 sectors a line takes up to 4 + 22 + 3 = 29 bytes, so the most is 128 + 29000 + 64 =
  // 29192.
  const std::size_t sectors = sectorCount < 0 ? 0 : static_cast<std::size_t>(sectorCount);
  // The header, a line "SECTOR X Y" for each (two ints of 11 characters at
  // most) and the last line.
  return 128 + sectors * (std::to_string(sectors).size() + 2 * 11 + 3) + 64;
}

std::uint64_t LayoutHash(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : text) {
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
  // O_NONBLOCK lets the open of a pipe with no writer return. The fstat below works on this same
  // descriptor, so the file checked is the file read.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const std::size_t most = MaxLayoutFileBytes(sectorCount);
  struct stat status {};
  std::string content;
  bool read = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
              static_cast<std::size_t>(status.st_size) <= most;
  while (read) {
    // One byte more than may be, to see a file that grew since fstat.
    char buffer[65536];
    const ssize_t got = ::read(fd, buffer, std::min(sizeof(buffer), most + 1 - content.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      read = got == 0;
      break;
    }
    content.append(buffer, static_cast<std::size_t>(got));
    read = content.size() <= most;
  }
  close(fd);
  if (!read || content.empty()) return false;
  const std::string header = Header(graph, sectorCount);
  if (content.compare(0, header.size(), header) != 0) return false;
  // The last line: "end COUNT HASH", HASH that of everything before it.
  const std::size_t endLine = content.rfind("\nend ");
  if (endLine == std::string::npos || content.back() != '\n') return false;
  // Ends with the newline before "end", so it is the same text the writer hashed, and each line
  // cut from it below has its newline.
  const std::string_view body(content.data(), endLine + 1);
  // Skips the 5 characters matched and leaves out the final newline, which lies after them, so the
  // length cannot fall below 0.
  std::string_view last(content.data() + endLine + 5, content.size() - endLine - 6);
  int count = 0;
  if (!TakeNumber(last, count) || last != Hex(LayoutHash(body))) return false;

  std::vector<PlacedSector> places;
  std::string_view lines = body.substr(header.size());
  while (!lines.empty()) {
    const std::size_t newline = lines.find('\n');
    std::string_view line = lines.substr(0, newline);
    lines.remove_prefix(newline + 1);
    PlacedSector place{0, 0, 0};
    // In increasing sector order, as written.
    if (!TakeNumber(line, place.sector) || !TakeNumber(line, place.x) ||
        !TakeNumber(line, place.y) || !line.empty() || place.sector < 1 ||
        place.sector > sectorCount || (!places.empty() && place.sector <= places.back().sector)) {
      return false;
    }
    places.push_back(place);
  }
  if (static_cast<int>(places.size()) != count) return false;
  // Filled aside and moved over at the end, so that each failure above leaves positions as they
  // were.
  MapPositions laidOut;
  laidOut.PlaceAll(std::move(places));
  laidOut.ok = true;
  positions = std::move(laidOut);
  return true;
}

std::string WriteCachedLayout(const std::string& path, std::string_view graph, int sectorCount,
                              const MapPositions& positions) {
  std::string text = Header(graph, sectorCount);
  int count = 0;
  for (const PlacedSector& place : positions.placed) {
    if (place.sector < 1 || place.sector > sectorCount) continue;
    text += std::to_string(place.sector) + ' ' + std::to_string(place.x) + ' ' +
            std::to_string(place.y) + '\n';
    ++count;
  }
  // The right side is worked out before text grows, so the hash covers the header and the places
  // but not this line.
  text += "end " + std::to_string(count) + ' ' + Hex(LayoutHash(text)) + '\n';

  // The folder is the user's own: a new name in it is safe to make, and
  // the rename replaces the name itself, whatever it was.
  std::string made = path.substr(0, path.rfind('/') + 1) + ".layout-XXXXXX";
  // mkostemp writes the name it chose into made. As the file is in the folder of path, it can be
  // renamed over it in one step.
  const int fd = mkostemp(made.data(), O_CLOEXEC);
  if (fd < 0) return "cannot create the map layout file " + path + ": " + std::strerror(errno);
  const auto failed = [&](const char* step) {
    // Taken first, as unlink may change errno; for the same reason the callers build the reason
    // before they close.
    const int error = errno;
    unlink(made.c_str());
    return std::string(step) + " the map layout file " + path + ": " + std::strerror(error);
  };
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t written = write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      std::string reason = failed("write error on");
      close(fd);
      return reason;
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  // On disk before the rename, so that a crash does not leave the name on a file with its data
  // missing.
  if (fsync(fd) != 0) {
    std::string reason = failed("write error on");
    close(fd);
    return reason;
  }
  if (close(fd) != 0) return failed("write error on");
  if (rename(made.c_str(), path.c_str()) != 0) return failed("cannot save");
  return {};
}

}  // namespace halcyra
