// Where a name leads, to the file writer: its symbolic links followed,
// whether that passes another user's link in a shared folder, and whether
// the file it leads to is read-only by its mode bits.
#pragma once

#include <sys/stat.h>

#include <string>

namespace halcyra {

// Returns the file that name stands for once the symbolic links at its end
// are followed, as far as they lead (a link to no file gives the name the
// file would have); a relative link is taken from its own folder.
std::string FollowLinks(const std::string& name);

// Returns whether following name as the system does (every link on the way,
// in its folders and at its end) passes a symbolic link that lies in a
// sticky folder others may write (/tmp) and that neither the user nor the
// folder's owner owns: the link the system refuses to follow where it
// protects such links (fs.protected_symlinks), checked whatever that says.
bool LeadsThroughSharedFolderLink(const std::string& name);

// Returns whether the file of status is read-only to the user by its mode
// bits: those of its owner, its group or the others, whichever the user is;
// for root, whom the system lets write any file, one with no write bit.
bool ReadOnlyByMode(const struct stat& status);

}  // namespace halcyra
