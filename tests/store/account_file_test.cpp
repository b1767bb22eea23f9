#include "store/account_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "convert/text.h"
#include "store/data_dir.h"
#include "tests/store/store_fixture.h"

namespace credora {
namespace {

using test::Bytes;

constexpr std::size_t kSlot = 512;

// A client file image: `used` marked slots in front, then `size` bytes in all.
Bytes ClientFile(std::size_t size, std::size_t used) {
  Bytes bytes(size, 0);
  for (std::size_t i = 0; i < used; ++i) {
    AccountRecord record{};
    SetFieldText(record.accountNumber, "12" + PadWithZeros(std::to_string(i), 6));
    MarkUsed(record);
    std::memcpy(bytes.data() + i * kSlot, &record,
                std::min(kSlot, size - std::min(size, i * kSlot)));
  }
  return bytes;
}

class AccountFileTest : public test::StoreTest {
 protected:
  AccountFile& file = Accounts();

  // Stores a client in slot `index` of the mapping with the given texts.
  void PutClient(std::size_t index, const char* account, const char* id, const char* telephone) {
    AccountRecord& record = file.slot(index);
    SetFieldText(record.accountNumber, account);
    SetFieldText(record.idNumber, id);
    SetFieldText(record.telephone, telephone);
    SetFieldText(record.surname, "DLAMINI");
    MarkUsed(record);
  }
};

TEST_F(AccountFileTest, AMissingFileBecomes51200ZeroBytesWithNoClient) {
  ASSERT_EQ(file.open(), AccountOpen::Ok);
  file.scan();
  EXPECT_EQ(file.mappingSize(), 51200u);
  EXPECT_EQ(file.usedCount(), 0u);
  EXPECT_EQ(file.endSlot(), 0u);
  EXPECT_EQ(file.currentAccount(), 0u);
  EXPECT_FALSE(IsUsed(file.current()));
  file.close();
  EXPECT_EQ(rawBytes(kAccountFile), Bytes(51200, 0));
}

TEST_F(AccountFileTest, GrowsToKeepAHundredFreeSlotsAfterTheUsedRun) {
  const struct {
    std::size_t size;
    std::size_t used;
    std::size_t grown;
  } cases[] = {
      {0, 0, 51200},     {51200, 0, 51200},     {51200, 1, 102400},    {51200, 100, 102400},
      {1000, 1, 52200},  {102400, 100, 102400}, {102400, 101, 153600}, {51300, 0, 51300},
      {1000, 2, 103400},  // the partial second slot carries a whole marker
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.size << " bytes, " << c.used << " used");
    writeBytes(kAccountFile, ClientFile(c.size, c.used));
    ASSERT_EQ(file.open(), AccountOpen::Ok);
    file.scan();
    EXPECT_EQ(file.mappingSize(), c.grown);
    EXPECT_EQ(file.usedCount(), c.used);
    EXPECT_GE(file.slotCount() - file.usedCount(), 100u);
    file.close();
    const Bytes after = rawBytes(kAccountFile);
    ASSERT_EQ(after.size(), c.grown);
    // Growth appends zeros and keeps every byte that was there.
    Bytes expected = ClientFile(c.size, c.used);
    expected.resize(c.grown, 0);
    EXPECT_EQ(after, expected);
  }
}

TEST_F(AccountFileTest, AMarkerCutByTheFileEndCountsAsTheZeroPaddedScanSeesIt) {
  // D2 04 are the last bytes of the file; growth supplies the two zero bytes that complete
  // the marker, so the scan after growth and the count before it must agree.
  Bytes bytes(437, 0);
  bytes[435] = 0xD2;
  bytes[436] = 0x04;
  writeBytes(kAccountFile, bytes);
  ASSERT_EQ(file.open(), AccountOpen::Ok);
  file.scan();
  EXPECT_EQ(file.usedCount(), 1u);
  EXPECT_GE(file.slotCount() - file.usedCount(), 100u);
}

TEST_F(AccountFileTest, TheScanStopsAtTheFirstUnusedSlotInsideTheMapping) {
  writeBytes(kAccountFile, ClientFile(51200, 100));  // every slot used
  ASSERT_EQ(file.open(), AccountOpen::Ok);
  file.scan();
  EXPECT_EQ(file.usedCount(), 100u);
  EXPECT_EQ(file.endSlot(), 100u);
  EXPECT_LT(file.endSlot(), file.slotCount());  // the end slot lies in the added space
  EXPECT_FALSE(IsUsed(file.slot(file.endSlot())));

  // A gap ends the run even with used slots after it.
  std::memset(file.slot(40).usedMarker, 0, 4);
  file.scan();
  EXPECT_EQ(file.usedCount(), 40u);
  EXPECT_EQ(file.currentAccount(), 0u);
}

TEST_F(AccountFileTest, FilesOf4GiBAndOtherUnusableFilesAreRefused) {
  {
    const int fd = ::open(path(kAccountFile).c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 4ll << 30), 0);  // sparse: no disk space used
    ::close(fd);
  }
  EXPECT_EQ(file.open(), AccountOpen::FileFailure);
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(std::filesystem::file_size(path(kAccountFile)), 4ull << 30);  // left as it was
  std::filesystem::remove(path(kAccountFile));

  makeDirectory(kAccountFile);
  EXPECT_EQ(file.open(), AccountOpen::FileFailure);
  EXPECT_FALSE(file.isOpen());
}

TEST_F(AccountFileTest, AFileThatCannotBeGrownAndMappedIsAMapFailure) {
  // A kernel file passes every open check but can be neither lengthened nor mapped.
  if (!std::filesystem::exists("/proc/self/comm")) GTEST_SKIP() << "no /proc here";
  std::filesystem::create_symlink("/proc/self/comm", path(kAccountFile));
  EXPECT_EQ(file.open(), AccountOpen::MapFailure);
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(file.mappingSize(), 0u);
  EXPECT_FALSE(file.findText("x").has_value());
  EXPECT_FALSE(file.usedContains("x"));
}

TEST_F(AccountFileTest, EveryByteOfTheOpenedFileHasItsDiskBlock) {
  // A client stored into a hole of a sparse file on a full disk would stop the program in the
  // middle of the write; the open reserves the blocks, old holes included.
  {
    const int fd = ::open(path("reservable").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const bool reservable = ::fallocate(fd, 0, 0, 4096) == 0;
    ::close(fd);
    if (!reservable) GTEST_SKIP() << "the test directory's file system reserves no blocks";
  }
  auto holes = [&] {
    struct stat info {};
    EXPECT_EQ(::stat(path(kAccountFile).c_str(), &info), 0);
    return info.st_blocks * 512 < info.st_size;
  };
  const struct {
    const char* what;
    std::optional<Bytes> content;
    std::size_t sparseSize;  // lengthened without blocks before the open
  } cases[] = {
      {"missing", std::nullopt, 0},
      {"grown", ClientFile(51200, 1), 0},
      {"sparse, no growth", ClientFile(512, 1), 102400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path(kAccountFile));
    if (c.content) writeBytes(kAccountFile, *c.content);
    if (c.sparseSize) std::filesystem::resize_file(path(kAccountFile), c.sparseSize);
    ASSERT_EQ(file.open(), AccountOpen::Ok);
    EXPECT_FALSE(holes());
    file.close();
  }
}

TEST_F(AccountFileTest, ASecondOpenFailsWhileTheFileIsHeld) {
  ASSERT_EQ(file.open(), AccountOpen::Ok);
  AccountFile other;
  EXPECT_EQ(other.open(), AccountOpen::FileFailure);
  file.close();
  EXPECT_EQ(other.open(), AccountOpen::Ok);
  other.close();
}

TEST_F(AccountFileTest, FindTextSelectsTheSlotOfTheFirstOccurrenceAnywhere) {
  ASSERT_EQ(file.open(), AccountOpen::Ok);
  PutClient(0, "12000001", "8001015009087", "0115550123");
  PutClient(1, "12000057", "7502024800081", "0215557788");
  PutClient(2, "12000123", "6912125009083", "0315551200");
  file.scan();
  ASSERT_EQ(file.usedCount(), 3u);
  // A client being created in the end slot: in the mapping, not yet in the used run.
  SetFieldText(file.slot(3).idNumber, "9909095800084");

  const struct {
    const char* text;
    std::optional<std::size_t> slot;
  } cases[] = {
      {"12000057", 1},
      {"7502024800081", 1},
      {"1200", 0},  // part of the first client's account number
      {"555", 0},   // inside a telephone number
      {"0123", 0},  // "12000123" is wanted, but client 0's telephone ends in 0123
      {"5557788", 1},
      {"dlamini", std::nullopt},  // case counts
      {"DLAMINI", 0},
      {"9909095800084", 3},  // free slots are searched too
      {"12000999", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(file.findText(c.text), c.slot) << '"' << c.text << '"';
  }
}

TEST_F(AccountFileTest, AnOccurrenceAcrossTwoSlotsBelongsToTheSlotOfItsFirstByte) {
  ASSERT_EQ(file.open(), AccountOpen::Ok);
  std::memcpy(file.slot(4).lineEnd, "XY", 2);
  SetFieldText(file.slot(5).accountNumber, "Z123");
  EXPECT_EQ(file.findText("XYZ1"), std::optional<std::size_t>(4));
  EXPECT_EQ(file.findText("YZ12"), std::optional<std::size_t>(4));
  EXPECT_EQ(file.findText("Z12"), std::optional<std::size_t>(5));
}

TEST_F(AccountFileTest, AnOccurrenceInAPartialLastSlotSelectsNoSlot) {
  // A file of 200 slots and 100 more bytes needs no growth; its tail is no slot, and a search
  // that selected it would hand the dialogs a slot outside the mapping.
  Bytes bytes = ClientFile(102500, 1);
  std::memcpy(bytes.data() + 102450, "8001015009087", 13);
  writeBytes(kAccountFile, bytes);
  ASSERT_EQ(file.open(), AccountOpen::Ok);
  file.scan();
  ASSERT_EQ(file.mappingSize(), 102500u);
  ASSERT_EQ(file.slotCount(), 200u);
  EXPECT_FALSE(file.findText("8001015009087").has_value());
  EXPECT_EQ(file.findText("12000000"), std::optional<std::size_t>(0));  // whole slots as before
}

TEST_F(AccountFileTest, UsedContainsSeesOnlyTheUsedRun) {
  ASSERT_EQ(file.open(), AccountOpen::Ok);
  file.scan();
  EXPECT_FALSE(file.usedContains(""));
  SetFieldText(file.slot(0).idNumber, "8001015009087");  // not yet marked used
  EXPECT_FALSE(file.usedContains("8001015009087"));

  PutClient(0, "12000001", "8001015009087", "0115550123");
  file.scan();
  SetFieldText(file.slot(1).idNumber, "7502024800081");  // the record being created
  const struct {
    const char* text;
    bool found;
  } cases[] = {
      {"8001015009087", true}, {"0115550123", true}, {"7502024800081", false},
      {"9999", false},         {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(file.usedContains(c.text), c.found) << c.text;
}

TEST_F(AccountFileTest, ChangesInTheViewReachTheFileAndSurviveAReopen) {
  ASSERT_EQ(file.open(), AccountOpen::Ok);
  file.scan();
  PutClient(file.endSlot(), "12000000", "8001015009087", "0115550123");
  EXPECT_TRUE(file.commit(file.endSlot()));
  file.slot(0).activeLoan = 1;
  EXPECT_TRUE(file.commit(0));
  EXPECT_FALSE(file.commit(file.slotCount()));  // outside the mapping: nothing to write
  AccountRecord copy = file.slot(0);
  file.close();

  const Bytes onDisk = rawBytes(kAccountFile);
  ASSERT_EQ(onDisk.size(), 51200u);
  EXPECT_EQ(Bytes(onDisk.begin(), onDisk.begin() + kSlot), test::BytesOf(copy));

  ASSERT_EQ(file.open(), AccountOpen::Ok);
  file.scan();
  EXPECT_EQ(file.usedCount(), 1u);
  EXPECT_EQ(FieldText(file.current().idNumber), "8001015009087");
  EXPECT_EQ(file.current().activeLoan, 1);
  EXPECT_EQ(file.mappingSize(), 102400u);  // one used record in 51,200 bytes: room is added
}

TEST_F(AccountFileTest, OpeningAgainStartsAFreshMappingOfTheSameFile) {
  ASSERT_EQ(file.open(), AccountOpen::Ok);
  PutClient(0, "12000000", "8001015009087", "0115550123");
  ASSERT_EQ(file.open(), AccountOpen::Ok);  // the held mapping is closed first
  file.scan();
  EXPECT_EQ(file.usedCount(), 1u);
}

TEST_F(AccountFileTest, SlotAccessOutsideTheMappingStopsTheProgram) {
  ASSERT_EQ(file.open(), AccountOpen::Ok);
  const std::size_t past = file.slotCount();
  EXPECT_DEATH(file.slot(past), "outside the 100 mapped slots");
}

TEST_F(AccountFileTest, TheStartUpProbeLooksAtTheFirstSlotOnly) {
  Bytes secondOnly = ClientFile(2 * kSlot, 2);
  std::memset(secondOnly.data() + 435, 0, 4);
  const struct {
    const char* what;
    std::optional<Bytes> file;
    bool exists;
  } cases[] = {
      {"missing", std::nullopt, false},
      {"empty", Bytes{}, false},
      {"first slot used", ClientFile(51200, 1), true},
      {"only the second slot used", secondOnly, false},
      {"marker in a short file", ClientFile(439, 1), true},
      {"cut before the marker", ClientFile(300, 1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAccountsExist();
    std::filesystem::remove(path(kAccountFile));
    if (c.file) writeBytes(kAccountFile, *c.file);
    ProbeAccounts();
    EXPECT_EQ(AccountsExist(), c.exists);
    EXPECT_EQ(exists(kAccountFile), c.file.has_value());  // the probe never creates the file
  }
  ResetAccountsExist();
  SetAccountsExist();
  EXPECT_TRUE(AccountsExist());
}

TEST(NextAccountNumber, BranchNumberThenTheCounterPaddedToSixDigits) {
  const struct {
    const char* branch;
    const char* counter;
    const char* number;
  } cases[] = {
      {"12", "7", "12000007"},
      {"3", "7654321", "37654321"},
      {"12", "57", "12000057"},
      {"123", "0", "123000000"},
      {"", "0", "000000"},
      {"7", "123456", "7123456"},
      {"123", "999999999", "123999999999"},  // the caller's field keeps the first 9
  };
  for (const auto& c : cases) {
    BranchRecord branch{};
    SetFieldText(branch.branchNumber, c.branch);
    SetFieldText(branch.accountCounter, c.counter);
    EXPECT_EQ(NextAccountNumber(branch), c.number);
  }
  BranchRecord unterminated;
  std::memset(&unterminated, '9', sizeof unterminated);
  EXPECT_EQ(NextAccountNumber(unterminated), "9999" + std::string(10, '9'));
}

TEST_F(AccountFileTest, RandomContentOpensScansAndSearchesSafely) {
  std::mt19937 random(20261206);
  for (int round = 0; round < 40; ++round) {
    const std::size_t size = random() % 150000;
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<unsigned char>(random());
    // Plant used markers in a run from the start so the scan has something to count.
    const std::size_t planted = random() % (size / kSlot + 1);
    for (std::size_t i = 0; i < planted && i * kSlot + 439 <= size; ++i) {
      std::memcpy(bytes.data() + i * kSlot + 435, "\xD2\x04\x00\x00", 4);
    }
    writeBytes(kAccountFile, bytes);
    ASSERT_EQ(file.open(), AccountOpen::Ok);
    file.scan();
    EXPECT_GE(file.slotCount() - file.usedCount(), 100u);
    EXPECT_GE(file.usedCount(), std::min(planted, size / kSlot));
    const std::string probe(reinterpret_cast<const char*>(bytes.data()) + size / 2,
                            std::min<std::size_t>(6, size - size / 2));
    const auto slot = file.findText(probe);
    if (!probe.empty()) {
      ASSERT_TRUE(slot.has_value());
      EXPECT_LE(*slot, size / 2 / kSlot);
    }
    file.usedContains(probe);
    file.close();
    ProbeAccounts();
  }
}

}  // namespace
}  // namespace credora
