// The power-loss model the sweeps judge the postings by (tests/support/power_loss_disk.h): each
// kind of operation, made through the store's own file layer, and what of it a power cut keeps.
// A model that kept too much would let a posting that is not durable pass unnoticed.
#include "tests/support/power_loss_disk.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "store/account_file.h"
#include "store/data_dir.h"
#include "store/file_io.h"
#include "store/testing.h"
#include "tests/support/data_directory_test.h"
#include "tests/support/record_bytes.h"
#include "tests/support/sample_records.h"

namespace credora::test {
namespace {

constexpr const char* kName = "BRANCH.dat";
constexpr const char* kTemporary = "JOURNL.dat.tmp";
constexpr const char* kJournal = "JOURNL.dat";

class PowerLossDiskTest : public DataDirectoryTest {
 protected:
  PowerLossDiskTest() : DataDirectoryTest({2026, 12, 6, 14, 5, 9}) {}

  // Runs `operations` through the store's file layer with the model following them, and gives
  // every folder a power cut right after them can leave, as "name=bytes" lines (missing names
  // left out).
  std::set<std::string> cutAfter(const std::function<void()>& operations) {
    PowerLossDisk disk(directory);
    SetFileOperationHook([&disk](const file_ops::Step& step) {
      disk.step(step);
      return 0;
    });
    operations();
    SetFileOperationHook({});
    disk.settle();
    std::set<std::string> outcomes;
    for (std::uint32_t kept = 0; kept < (1u << disk.pendingNames()); ++kept) {
      std::string shown;
      for (const auto& [name, bytes] : disk.afterPowerCut(kept)) {
        if (bytes) shown += name + "=" + *bytes + ";";
      }
      outcomes.insert(shown);
    }
    return outcomes;
  }

  file_io::File open(const char* name, int flags = O_WRONLY) const {
    return file_io::File(path(name), flags);
  }
};

TEST_F(PowerLossDiskTest, BytesLastOnlyFromTheirFlush) {
  struct Case {
    const char* what;
    std::function<void(file_io::File&)> operations;
    std::set<std::string> outcomes;
  };
  const Case cases[] = {
      {"written, not flushed",
       [](file_io::File& f) { f.writeAt("new", 3, 0); },
       {"BRANCH.dat=old!;"}},
      {"written and flushed",
       [](file_io::File& f) { f.writeAt("new", 3, 0) && f.dataSync(); },
       {"BRANCH.dat=new!;"}},
      {"flushed with fsync",
       [](file_io::File& f) { f.writeAt("new", 3, 0) && f.sync(); },
       {"BRANCH.dat=new!;"}},
      {"flushed, then written again",
       [](file_io::File& f) { f.writeAt("new", 3, 0) && f.dataSync() && f.writeAt("x", 1, 4); },
       {"BRANCH.dat=new!;"}},
      {"cut short, not flushed", [](file_io::File& f) { f.truncate(1); }, {"BRANCH.dat=old!;"}},
      {"cut short and flushed",
       [](file_io::File& f) { f.truncate(1) && f.dataSync(); },
       {"BRANCH.dat=o;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(kName, "old!");
    EXPECT_EQ(cutAfter([&] {
                file_io::File file = open(kName);
                c.operations(file);
              }),
              c.outcomes);
  }
}

TEST_F(PowerLossDiskTest, NamesLastOnlyFromTheFlushOfTheFolder) {
  struct Case {
    const char* what;
    std::function<void()> operations;
    std::set<std::string> outcomes;
  };
  const auto created = [this](bool flushed) {
    file_io::File file = open(kTemporary, O_WRONLY | O_CREAT | O_EXCL);
    file.writeAt("J", 1, 0);
    if (flushed) file.dataSync();
  };
  const Case cases[] = {
      // A new file: its name may be lost; if not, its bytes only as flushed.
      {"created, not flushed", [&] { created(false); }, {"", "JOURNL.dat.tmp=;"}},
      {"created and flushed", [&] { created(true); }, {"", "JOURNL.dat.tmp=J;"}},
      {"created, flushed, folder flushed",
       [&] {
         created(true);
         file_io::SyncDirectory(directory);
       },
       {"JOURNL.dat.tmp=J;"}},
      {"created, folder flushed, file not",
       [&] {
         created(false);
         file_io::SyncDirectory(directory);
       },
       {"JOURNL.dat.tmp=;"}},
      // A rename: the old name or the new, never both; the bytes go with the file. The
      // creation before it may be lost on its own.
      {"renamed before the folder's flush",
       [&] {
         created(true);
         file_io::Rename(path(kTemporary), path(kJournal));
       },
       {"", "JOURNL.dat.tmp=J;", "JOURNL.dat=J;"}},
      {"renamed and the folder flushed",
       [&] {
         created(true);
         file_io::Rename(path(kTemporary), path(kJournal));
         file_io::SyncDirectory(directory);
       },
       {"JOURNL.dat=J;"}},
      // A removal: the file may come back.
      {"removed before the folder's flush",
       [&] {
         created(true);
         file_io::SyncDirectory(directory);
         file_io::Unlink(path(kTemporary));
       },
       {"", "JOURNL.dat.tmp=J;"}},
      {"removed and the folder flushed",
       [&] {
         created(true);
         file_io::SyncDirectory(directory);
         file_io::Unlink(path(kTemporary));
         file_io::SyncDirectory(directory);
       },
       {""}},
      // An operation that fails changes nothing.
      {"a rename of a file that is not there",
       [&] { file_io::Rename(path("NONE"), path(kJournal)); },
       {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path(kTemporary));
    std::filesystem::remove(path(kJournal));
    EXPECT_EQ(cutAfter(c.operations), c.outcomes);
  }
}

// The client file is written through its mapping: only the pages an msync names are on disk,
// and of them only what lies within the length already on disk.
TEST_F(PowerLossDiskTest, AMappedFileKeepsOnlyTheRangesItsMsyncNamed) {
  const std::string start = Bytes(std::vector<AccountRecord>{Client("12000041", kIdA, "MOKOENA")});
  const auto accountOnDisk = [&](const std::function<void(AccountFile&)>& operations) {
    writeBytes(kAccountFile, start + std::string(kAccountGrowth, '\0'));
    std::string onDisk;
    PowerLossDisk disk(directory);
    AccountFile& accounts = Accounts();
    EXPECT_EQ(accounts.open(), AccountOpen::Ok);
    SetFileOperationHook([&disk](const file_ops::Step& step) {
      disk.step(step);
      return 0;
    });
    operations(accounts);
    disk.settle();
    SetFileOperationHook({});
    onDisk = disk.afterPowerCut(0)[kAccountFile].value_or("<missing>");
    ResetStoreForTests();
    return onDisk;
  };
  const AccountRecord second = Client("12000042", kIdB, "DLAMINI");
  const AccountRecord far = Client("12000099", kIdC, "NGCOBO");
  const std::size_t farSlot = 90;  // many pages away from slot 1

  const std::string kept = accountOnDisk([&](AccountFile& accounts) {
    accounts.slot(1) = second;
    accounts.slot(farSlot) = far;
    accounts.commit(1);
  });
  ASSERT_EQ(kept.size(), start.size() + kAccountGrowth);
  EXPECT_EQ(kept.substr(512, 512), Bytes(second));
  EXPECT_EQ(kept.substr(farSlot * 512, 512), std::string(512, '\0'));

  // Closing flushes the whole mapping.
  const std::string closed = accountOnDisk([&](AccountFile& accounts) {
    accounts.slot(farSlot) = far;
    accounts.close();
  });
  EXPECT_EQ(closed.substr(farSlot * 512, 512), Bytes(far));
}

}  // namespace
}  // namespace credora::test
