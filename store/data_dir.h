// Where the five data files live: the current working directory unless a test points elsewhere.
#pragma once

#include <string>
#include <string_view>

namespace credora {

inline constexpr const char* kBranchFile = "BRANCH.dat";
inline constexpr const char* kStockFile = "STOCKF.dat";
inline constexpr const char* kLogFile = "LOGFLE.dat";
inline constexpr const char* kAccountFile = "ACCFLE.dat";
inline constexpr const char* kLoanFile = "TRNSFL.dat";
// The intent journal of a posting: present only while a posting is under way or was cut off.
inline constexpr const char* kJournalFile = "JOURNL.dat";

void SetDataDirectory(std::string directory);  // empty: the current working directory
std::string DataPath(std::string_view fileName);
std::string DataDirectoryPath();  // the folder itself: "." for the working directory

}  // namespace credora
