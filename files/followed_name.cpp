#include "files/followed_name.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace halcyra {

namespace {

namespace fs = std::filesystem;

// The system's own limit on a chain of links.
constexpr int MostLinks = 40;

// Whether following the link whose status is link, in the folder whose
// status is folder, is what the system refuses where it protects links: a
// sticky folder that others may write, and a link owned by neither the user
// nor the folder's owner.
bool SharedFolderLink(const struct stat& link, const struct stat& folder) {
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid;
}

}  // namespace

bool LeadsThroughSharedFolderLink(const std::string& name) {
  // The parts still to walk, the last one first, and the folder reached: a
  // path with no link left in it.
  std::vector<std::string> rest;
  const auto pushParts = [&rest](const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
      std::size_t end = path.find('/', start);
      if (end == std::string::npos) end = path.size();
      if (end > start) parts.emplace_back(path.substr(start, end - start));
      start = end + 1;
    }
    rest.insert(rest.end(), parts.rbegin(), parts.rend());
  };
  pushParts(name);
  std::string at = !name.empty() && name[0] == '/' ? "/" : ".";
  int links = 0;
  while (!rest.empty()) {
    const std::string part = rest.back();
    rest.pop_back();
    if (part == ".") continue;
    std::string next = at;
    if (next != "/") next += '/';
    next += part;
    struct stat status {};
    if (::lstat(next.c_str(), &status) != 0) return false;
    if (!S_ISLNK(status.st_mode)) {
      if (!rest.empty() && !S_ISDIR(status.st_mode)) return false;
      at = next;
      continue;
    }
    struct stat folder {};
    if (::stat(at.c_str(), &folder) != 0) return false;
    if (SharedFolderLink(status, folder)) return true;
    if (++links > MostLinks) return false;
    std::string leadsTo(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 4096) + 1,
                        '\0');
    const ssize_t length = ::readlink(next.c_str(), leadsTo.data(), leadsTo.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= leadsTo.size()) return false;
    leadsTo.resize(static_cast<std::size_t>(length));
    if (leadsTo[0] == '/') at.assign(1, '/');  // from the root
    pushParts(leadsTo);
  }
  return false;
}

bool ReadOnlyByMode(const struct stat& status) {
  const uid_t user = ::geteuid();
  if (user == 0) return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  if (status.st_uid == user) return (status.st_mode & S_IWUSR) == 0;
  bool inGroup = status.st_gid == ::getegid();
  if (!inGroup) {
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(count > 0 ? static_cast<std::size_t>(count) : 0);
    const int got = count > 0 ? ::getgroups(count, groups.data()) : 0;
    for (int i = 0; i < got && !inGroup; ++i)
      inGroup = groups[static_cast<std::size_t>(i)] == status.st_gid;
  }
  if (inGroup) return (status.st_mode & S_IWGRP) == 0;
  return (status.st_mode & S_IWOTH) == 0;
}

std::string FollowLinks(const std::string& name) {
  fs::path path = name;
  for (int i = 0; i < MostLinks; ++i) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) break;
    const fs::path leadsTo = fs::read_symlink(path, error);
    if (error) break;
    path = leadsTo.is_relative() ? path.parent_path() / leadsTo : leadsTo;
  }
  return path.string();
}

}  // namespace halcyra
