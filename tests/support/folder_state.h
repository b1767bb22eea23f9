// The whole state of a data folder as the postings leave it: the five data files, the journal
// and its temporary, each as bytes or missing. For the all-or-nothing checks: a folder after a
// crash and recovery must equal either the folder before the posting or the folder after it.
// Also a child process to crash in.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace credora::test {

using FolderState = std::map<std::string, std::optional<std::string>>;

FolderState ReadFolderState(const std::string& directory);
// Every file of a folder state missing.
FolderState EmptyFolderState();
// Makes the folder hold exactly `files`: those missing there are removed.
void WriteFolderState(const std::string& directory, const FolderState& files);
// "" when equal; otherwise which files differ, and from which byte, for a test message.
std::string FolderStateDifference(const FolderState& expected, const FolderState& actual);

// Runs `body` in a forked child, which then ends with exit code 0; returns the child's exit
// code (a crash hook in the child ends it with its own), or -1 when it died by a signal.
int ExitCodeOfChild(const std::function<void()>& body);

}  // namespace credora::test
