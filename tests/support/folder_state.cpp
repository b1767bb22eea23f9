/*
 * Captures, restores and compares a data folder as a map from each of seven known file names to
 * its bytes, or nullopt when no regular file is there. It also runs code in a forked child, so a
 * crash stays out of the test process.
 */
#include "tests/support/folder_state.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "store/data_dir.h"
#include "tests/support/file_bytes.h"

namespace credora::test {
namespace {

const char* const kNames[] = {kBranchFile, kStockFile,   kLogFile,        kAccountFile,
                              kLoanFile,   kJournalFile, "JOURNL.dat.tmp"};

}  // namespace

FolderState ReadFolderState(const std::string& directory) {
  FolderState files;
  for (const char* name : kNames) {
    const std::string path = directory + "/" + name;
    // A directory under one of the names counts as missing.
    files[name] = std::filesystem::is_regular_file(path)
                      ? std::optional<std::string>(ReadFileBytes(path))
                      : std::nullopt;
  }
  return files;
}

FolderState EmptyFolderState() {
  FolderState files;
  for (const char* name : kNames) files[name] = std::nullopt;
  return files;
}

void WriteFolderState(const std::string& directory, const FolderState& files) {
  for (const auto& [name, content] : files) {
    const std::string path = directory + "/" + name;
    if (content) {
      WriteFileBytes(path, *content);
    } else {
      // Removing an absent file is not an error; other failures throw.
      std::filesystem::remove(path);
    }
  }
}

std::string FolderStateDifference(const FolderState& expected, const FolderState& actual) {
  std::string difference;
  for (const auto& [name, content] : expected) {
    const auto found = actual.find(name);
    // A name absent from actual compares as a missing file.
    const std::optional<std::string> other = found == actual.end() ? std::nullopt : found->second;
    if (content == other) continue;
    difference += name;
    if (!content || !other) {
      difference += content ? " is missing; " : " should not be there; ";
      continue;
    }
    // at stops at the first unequal byte or at the shorter length; for example, "abc" against
    // "abd" gives byte 2, lengths 3, 3.
    std::size_t at = 0;
    while (at < content->size() && at < other->size() && (*content)[at] == (*other)[at]) ++at;
    difference += " differs from byte " + std::to_string(at) + " (lengths " +
                  std::to_string(content->size()) + ", " + std::to_string(other->size()) + "); ";
  }
  return difference;
}

int ExitCodeOfChild(const std::function<void()>& body) {
  const pid_t child = ::fork();
  // In the child, fork returns 0; _exit ends the child without running exit handlers or flushing
  // streams inherited from the test process.
  if (child == 0) {
    body();
    ::_exit(0);
  }
  // A failed fork also gives -1.
  if (child < 0) return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace credora::test
