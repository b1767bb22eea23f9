#include "posting_fixture.h"

#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/data_dir.h"
#include "store/stock_file.h"
#include "store/testing.h"
#include "tests/support/record_bytes.h"

namespace credora::test {

void PostingTest::start() {
  ResetStoreForTests();
  WriteFolderState(directory, StartFolder());
  restart();
}

void PostingTest::restart() {
  ASSERT_TRUE(LoadStoreAsDialogsDo());
}

void PostingTest::expectMemoryMatchesFiles() const {
  const FolderState files = folder();
  EXPECT_EQ(Bytes(Branch()), files.at(kBranchFile).value_or(std::string(300, '\0')));
  EXPECT_EQ(Bytes(Stock()), files.at(kStockFile).value_or(std::string(32, '\0')));
  const AccountFile& accounts = Accounts();
  EXPECT_EQ(Bytes(&accounts.slot(0), accounts.mappingSize()), files.at(kAccountFile));
}

}  // namespace credora::test
