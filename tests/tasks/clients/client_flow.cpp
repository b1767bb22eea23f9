/*
 * Implements the client-flow fixture. SetUp installs a document host that keeps every document a
 * client dialog hands over in `documents`, and TearDown checks the client file is unmapped before
 * removing that host. startWith writes the branch, stock and client bytes and then reads them back
 * as start-up does, so a test calls it before running any dialog. The remaining helpers read the
 * data files back as bytes or records, snapshot all five, and report the first differing byte of
 * each changed one.
 */
#include "client_flow.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "documents/recording_sink.h"
#include "resources/account_template.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/data_dir.h"
#include "store/stock_file.h"
#include "store/testing.h"
#include "tasks/account_dialog.h"

namespace credora::test {
namespace {

// The order allFiles snapshots in; changedSince names a changed file by indexing this same array,
// so the two stay aligned only while this order holds.
constexpr const char* kDataFiles[] = {kBranchFile, kStockFile, kLogFile, kAccountFile, kLoanFile};

}  // namespace

void ClientFlow::SetUp() {
  FlowTest::SetUp();
  SetClientDocumentHost(
      [this](platform::Dialog&, ClientDocument which, const DocumentBuilder& builder) {
        // The builder is kept rather than run here, so a test can pick a document by kind and
        // compose it later with Compose.
        documents.push_back({which, builder});
      });
}

void ClientFlow::TearDown() {
  // Every client dialog unmaps the file on its way out.
  EXPECT_FALSE(Accounts().isOpen());
  SetClientDocumentHost({});
  FlowTest::TearDown();
}

void ClientFlow::startWith(const BranchRecord& branch, const StockRecord& stock,
                           const std::vector<AccountRecord>& clients) {
  storeBranch(branch);
  storeStock(stock);
  // As a client dialog leaves the file: the clients, then 100 free slots (the growth rule),
  // so that opening it again changes nothing.
  if (!clients.empty()) {
    writeBytes(kAccountFile, Bytes(clients) + std::string(kAccountGrowth, '\0'));
  }
  // The reset comes before the reads so they load the bytes just written, not what an earlier
  // startWith left in the store.
  ResetStoreForTests();
  ReadBranch();
  ReadStock();
  ProbeAccounts();
}

void ClientFlow::addWorkedClient() {
  using namespace resources::account;
  user.answer(platform::kAnswerOk);
  user.answer(platform::kAnswerOk);
  user.on(kDialog, [](platform::ScriptContext& c) {
    c.click(kNewAccountButton);
    c.type(kSurnameBox, "mokoena");
    c.type(kNameBox, "lerato");
    c.type(kAddress1Box, "14 river road");
    c.type(kSuburbBox, "orlando");
    c.type(kCityBox, "soweto");
    c.type(kIdBox, kIdA);
    c.type(kTelephoneBox, "0119876543");
    c.type(kBankBox, "first bank");
    c.type(kCardBox, "12345");
    c.type(kKin1Box, "palesa");
    c.type(kKin1TelephoneBox, "0114445555");
    c.click(kSubmitButton);
  });
  runTask(RunAccountDialog);
}

AccountRecord ClientFlow::clientOnFile(std::size_t slot) const {
  const std::vector<AccountRecord> all = RecordsOf<AccountRecord>(bytes(kAccountFile));
  // A slot past the last record yields a zero-initialised record instead of failing.
  return slot < all.size() ? all[slot] : AccountRecord{};
}

std::vector<LoanRecord> ClientFlow::loansOnFile() const {
  return RecordsOf<LoanRecord>(bytes(kLoanFile));
}

std::vector<std::string> ClientFlow::allFiles() const {
  std::vector<std::string> files;
  // A missing file is recorded as "<missing>", so a file created since the snapshot also shows as
  // changed.
  for (const char* name : kDataFiles) files.push_back(exists(name) ? bytes(name) : "<missing>");
  return files;
}

std::string ClientFlow::changedSince(const std::vector<std::string>& snapshot) const {
  const std::vector<std::string> now = allFiles();
  std::string changes;
  for (std::size_t i = 0; i < now.size() && i < snapshot.size(); ++i) {
    if (now[i] == snapshot[i]) continue;
    std::size_t at = 0;
    while (at < now[i].size() && at < snapshot[i].size() && now[i][at] == snapshot[i][at]) ++at;
    changes += std::string(kDataFiles[i]) + " at byte " + std::to_string(at) + "; ";
  }
  return changes;
}

std::string ClientFlow::Compose(const HandedDocument& document) {
  RecordingSink sink;
  CurrentDocumentScope scope(sink);
  document.builder();
  return sink.text();
}

bool ClientFileFree(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR);
  if (fd < 0) return false;
  // LOCK_NB makes the probe fail at once on a held lock instead of blocking, and closing the
  // descriptor drops any lock it took.
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

}  // namespace credora::test
