// Any bytes as the five data files (and a journal) of a folder: the integrity check reads them
// without a crash or a read past a buffer, changes no byte and makes no file, and every finding
// is one line of printable text.
//
// Input: one byte of which files exist (bit 0 BRANCH.dat, 1 STOCKF.dat, 2 TRNSFL.dat,
// 3 LOGFLE.dat, 4 ACCFLE.dat, 5 JOURNL.dat), four little-endian 16-bit lengths of BRANCH.dat,
// STOCKF.dat, TRNSFL.dat and LOGFLE.dat, their bytes, and ACCFLE.dat from the rest.
#include <dirent.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "store/integrity_check.h"

using namespace credora;

namespace {

constexpr std::size_t kHeader = 9;
const char* const kNames[] = {kBranchFile, kStockFile, kLoanFile, kLogFile, kAccountFile};
constexpr int kJournalBit = 5;

std::string FileBytes(const char* name) {
  std::ifstream in(DataPath(name), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::size_t EntriesInFolder() {
  DIR* folder = ::opendir(DataDirectoryPath().c_str());
  if (!folder) std::abort();
  std::size_t count = 0;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") ++count;
  }
  ::closedir(folder);
  return count;
}

bool OneLineOfText(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  fuzz_support::UsePrivateDirectory();
  const unsigned present = data[0];
  std::size_t offset = kHeader;
  std::vector<std::string> contents;
  for (int i = 0; i < 5; ++i) {
    std::size_t length = size - offset;
    if (i < 4) {
      const std::size_t wanted = data[1 + 2 * i] | (static_cast<std::size_t>(data[2 + 2 * i]) << 8);
      if (wanted < length) length = wanted;
    }
    contents.emplace_back(reinterpret_cast<const char*>(data) + offset, length);
    offset += length;
  }
  std::size_t files = 0;
  for (int i = 0; i < 5; ++i) {
    if (present & (1u << i)) {
      fuzz_support::WriteDataFile(
          kNames[i], reinterpret_cast<const std::uint8_t*>(contents[i].data()), contents[i].size());
      ++files;
    } else {
      fuzz_support::RemoveDataFile(kNames[i]);
    }
  }
  if (present & (1u << kJournalBit)) {
    fuzz_support::WriteDataFile(kJournalFile, data, kHeader);
    ++files;
  } else {
    fuzz_support::RemoveDataFile(kJournalFile);
  }

  const std::vector<IntegrityFinding> findings = CheckIntegrity(DataDirectoryPath());
  for (const IntegrityFinding& finding : findings) {
    if (!OneLineOfText(finding.text) || finding.count == 0) std::abort();
    if (finding.kind == IntegrityKind::kFolderUnreadable) std::abort();
  }
  std::ostringstream out;
  const int result = RunIntegrityCheck(DataDirectoryPath(), out);
  if (result != (findings.empty() ? kIntegrityClean : kIntegrityProblems)) std::abort();

  // Read only: the same files with the same bytes.
  if (EntriesInFolder() != files) std::abort();
  for (int i = 0; i < 5; ++i) {
    if ((present & (1u << i)) && FileBytes(kNames[i]) != contents[i]) std::abort();
  }
  return 0;
}
