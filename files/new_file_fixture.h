// Test support: the new files a run holds open while it writes a replaced
// file (unnamed, in the target's folder), a process whose file system
// refuses unnamed files, so that the writer falls back to named ones, and
// one that may not change its file mode creation mask.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace halcyra::testing {

// The unnamed files that the process pid holds open in folder, as
// /proc/PID/fd/N names through which they can be read.
inline std::vector<std::filesystem::path> UnnamedFilesOf(pid_t pid,
                                                         const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code error;
  const std::string prefix = fs::canonical(folder, error).string() + "/#";
  const fs::path descriptors = "/proc/" + std::to_string(pid) + "/fd";
  for (const auto& entry : fs::directory_iterator(descriptors, error)) {
    const std::string leadsTo = fs::read_symlink(entry.path(), error).string();
    if (error) continue;
    constexpr std::string_view Deleted = " (deleted)";
    if (leadsTo.starts_with(prefix) && leadsTo.ends_with(Deleted)) files.push_back(entry.path());
  }
  return files;
}

// Whether the machine is one RefuseUnnamedFiles knows the system calls of.
#if defined(__x86_64__)
inline constexpr unsigned FilterArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr unsigned FilterArchitecture = AUDIT_ARCH_AARCH64;
#else
inline constexpr unsigned FilterArchitecture = 0;
#endif

// From now on in this process and the programs it starts, every open that
// asks for an unnamed file (O_TMPFILE) fails with EOPNOTSUPP, as on a file
// system without them. Returns false when it cannot be arranged. Only plain
// system calls: fit for a new process before it starts a program.
inline bool RefuseUnnamedFiles() {
  if (FilterArchitecture == 0) return false;
#if defined(__NR_open)
  constexpr unsigned OpenCall = __NR_open;
#else
  constexpr unsigned OpenCall = __NR_openat;
#endif
  constexpr unsigned UnnamedFlag = O_TMPFILE & ~O_DIRECTORY;
  auto argument = [](int n) {
    return static_cast<unsigned>(offsetof(seccomp_data, args) + 8 * n);  // its low half
  };
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, FilterArchitecture, 0, 8),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 2),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(2)),
      BPF_STMT(BPF_JMP | BPF_JA, 2),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, OpenCall, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(1)),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, UnnamedFlag, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// From now on in this process, a call that sets the file mode creation mask
// (umask) ends it by SIGSYS, showing code that changes that process-wide
// setting. Returns false when it cannot be arranged.
inline bool ForbidChangingTheMask() {
  if (FilterArchitecture == 0) return false;
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, FilterArchitecture, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_umask, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The user and group that tests run programs as when root would hide a
// refusal: nobody and nogroup.
inline constexpr uid_t SpareUser = 65534;
inline constexpr gid_t SpareGroup = 65534;

// Makes this process the spare user, with no other groups; returns false
// when it cannot. Only plain system calls: fit for a new process before it
// starts a program.
inline bool BecomeSpareUser() {
  return ::setgroups(0, nullptr) == 0 && ::setgid(SpareGroup) == 0 && ::setuid(SpareUser) == 0;
}

}  // namespace halcyra::testing
