// Test support: a fresh working folder of its own for one test, whatever the
// temporary folder's path holds, so that tests running at once never share
// files and names in a test never carry that path.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace halcyra::testing {

// A folder of a unique name in the temporary folder, removed with all it
// holds when the object goes (what a test locked is given back first).
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "halcyra-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot make a scratch folder from " << pattern;
      return;
    }
    path_ = pattern;
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
      }
    }
    std::filesystem::remove_all(path_, ignored);
  }
  // The folder; empty when it could not be made.
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A TemporaryFolder that the test works inside for as long as it lives; the
// earlier working folder is back when it goes.
class ScratchFolder {
 public:
  ScratchFolder() {
    if (folder_.Path().empty()) return;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    if (previous_.empty()) return;
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  TemporaryFolder folder_;  // made first, removed last
  std::filesystem::path previous_;
};

// Writes bytes to the file of that name, replacing it.
inline void WriteFileBytes(const std::filesystem::path& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// The names of the files in folder, sorted.
inline std::vector<std::string> FolderListing(const std::filesystem::path& folder = ".") {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace halcyra::testing
