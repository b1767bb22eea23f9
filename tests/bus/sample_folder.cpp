// Writes the data folder the run over the accessibility bus starts from: the branch set up
// (last consultant M JONES, no shift in progress), 2379.50 units on hand, and one client.
#include <cstdio>
#include <string>
#include <vector>

#include "store/account_file.h"
#include "store/data_dir.h"
#include "tests/support/file_bytes.h"
#include "tests/support/record_bytes.h"
#include "tests/support/sample_records.h"

int main(int argc, char** argv) {
  using namespace credora;
  using namespace credora::test;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  WriteFileBytes(folder + kBranchFile, Bytes(SampleBranch()));
  WriteFileBytes(folder + kStockFile, Bytes(StockOf(2379.50L)));
  const std::vector<AccountRecord> clients = {Client("1200001", kIdA, "MOKOENA")};
  WriteFileBytes(folder + kAccountFile, Bytes(clients) + std::string(kAccountGrowth, '\0'));
  return 0;
}
