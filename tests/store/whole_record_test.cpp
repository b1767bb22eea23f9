// BRANCH.dat and STOCKF.dat: one record stored whole, read over the record in memory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <functional>

#include "convert/amount.h"
#include "convert/text.h"
#include "store/branch_file.h"
#include "store/data_dir.h"
#include "store/stock_file.h"
#include "tests/store/store_fixture.h"

namespace credora {
namespace {

using test::Bytes;
using test::BytesOf;

// Both files behave alike; each case runs against both.
struct RecordFile {
  // Looked up on each call, so it always points at the store's current in-memory record.
  const char* name;
  std::size_t size;
  std::function<unsigned char*()> record;
  std::function<void()> read;
  std::function<bool()> write;
  std::function<bool()> loaded;
  std::function<bool(const Bytes&)> commit;  // the edited record's bytes
};

// Adapts a typed commit to raw bytes by copying them into a fresh Record. The bytes must hold at
// least sizeof(Record).
template <typename Record>
std::function<bool(const Bytes&)> CommitOf(bool (*commit)(const Record&)) {
  return [commit](const Bytes& bytes) {
    Record edited;
    std::memcpy(&edited, bytes.data(), sizeof edited);
    return commit(edited);
  };
}

// Each entry ties a file name and record size to the store functions that read, write, report and
// commit its record, so every test runs the same steps on both files.
const RecordFile kFiles[] = {
    {kBranchFile, sizeof(BranchRecord), [] { return reinterpret_cast<unsigned char*>(&Branch()); },
     ReadBranch, WriteBranch, BranchLoaded, CommitOf(CommitBranch)},
    {kStockFile, sizeof(StockRecord), [] { return reinterpret_cast<unsigned char*>(&Stock()); },
     ReadStock, WriteStock, StockLoaded, CommitOf(CommitStock)},
};

// Byte i is seed + 7i modulo 256, so seed 3 gives 3, 10, 17. Different seeds give different
// contents of the same size, so a test can tell which write or read a record came from.
Bytes Pattern(std::size_t size, unsigned char seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(seed + i * 7);
  return bytes;
}

Bytes RecordBytes(const RecordFile& file) {
  return Bytes(file.record(), file.record() + file.size);
}

void SetRecordBytes(const RecordFile& file, const Bytes& bytes) {
  std::memcpy(file.record(), bytes.data(), file.size);
}

class WholeRecordFile : public test::StoreTest {};

TEST_F(WholeRecordFile, MissingFileClearsTheFlagAndLeavesTheRecord) {
  for (const RecordFile& file : kFiles) {
    SCOPED_TRACE(file.name);
    const Bytes before = Pattern(file.size, 3);
    SetRecordBytes(file, before);
    // A successful write sets the loaded flag, so it is the read below that must clear it.
    ASSERT_TRUE(file.write());  // the flag is set now
    ASSERT_TRUE(file.loaded());
    std::remove(path(file.name).c_str());
    file.read();
    EXPECT_FALSE(file.loaded());
    EXPECT_EQ(RecordBytes(file), before);
  }
}

TEST_F(WholeRecordFile, WriteMakesAFileOfExactlyTheRecordAndReadsBack) {
  for (const RecordFile& file : kFiles) {
    SCOPED_TRACE(file.name);
    const Bytes written = Pattern(file.size, 11);
    SetRecordBytes(file, written);
    EXPECT_TRUE(file.write());
    EXPECT_TRUE(file.loaded());
    EXPECT_EQ(rawBytes(file.name), written);
    // The write goes by way of the name with ".tmp" added, and that name must be gone afterwards.
    EXPECT_FALSE(exists(std::string(file.name) + ".tmp"));

    // Zeroing memory first makes the read responsible for every byte.
    SetRecordBytes(file, Bytes(file.size, 0));
    file.read();
    EXPECT_TRUE(file.loaded());
    EXPECT_EQ(RecordBytes(file), written);
  }
}

// A read copies min(file size, record size) bytes over the record, keeps the rest of memory and
// marks the file loaded even when it is empty. For a half-size file, the first half comes from
// seed 200 and the second stays seed 50. Bytes past the record size are ignored.
TEST_F(WholeRecordFile, ShortOrLongFilesChangeOnlyWhatTheRecordHolds) {
  for (const RecordFile& file : kFiles) {
    SCOPED_TRACE(file.name);
    const Bytes inMemory = Pattern(file.size, 50);
    const struct {
      std::size_t fileSize;
    } cases[] = {{0}, {1}, {file.size / 2}, {file.size - 1}, {file.size}, {file.size + 40}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.fileSize);
      const Bytes onDisk = Pattern(c.fileSize, 200);
      writeBytes(file.name, onDisk);
      SetRecordBytes(file, inMemory);
      file.read();
      EXPECT_TRUE(file.loaded());
      Bytes expected = inMemory;
      const std::size_t n = std::min(c.fileSize, file.size);
      std::copy(onDisk.begin(), onDisk.begin() + static_cast<long>(n), expected.begin());
      EXPECT_EQ(RecordBytes(file), expected);
    }
  }
}

TEST_F(WholeRecordFile, AFailedWriteKeepsTheOldFileWholeAndStillSetsTheFlag) {
  for (const RecordFile& file : kFiles) {
    SCOPED_TRACE(file.name);
    const Bytes oldBytes = Pattern(file.size, 90);
    SetRecordBytes(file, oldBytes);
    ASSERT_TRUE(file.write());
    // A directory standing where the temporary file goes makes the write fail before the
    // old file is touched (permissions would not stop a test running as root).
    makeDirectory(std::string(file.name) + ".tmp");
    SetRecordBytes(file, Pattern(file.size, 91));
    // The loaded flag now comes from a read made just before the failing write, so the check below
    // shows the failed write leaves it set.
    file.read();  // loaded again from the file
    SetRecordBytes(file, Pattern(file.size, 92));
    EXPECT_FALSE(file.write());
    EXPECT_TRUE(file.loaded());
    EXPECT_EQ(rawBytes(file.name), oldBytes);
  }
}

// A symlink at the temporary name must be replaced, not written through. The record file gets the
// new bytes, and the file the link points to keeps its own.
TEST_F(WholeRecordFile, ALeftOverTemporaryLinkNeverEmptiesAnotherFile) {
  for (const RecordFile& file : kFiles) {
    SCOPED_TRACE(file.name);
    const Bytes bystander = Pattern(64, 7);
    writeBytes("bystander.bin", bystander);
    ASSERT_EQ(
        ::symlink(path("bystander.bin").c_str(), path(std::string(file.name) + ".tmp").c_str()), 0);
    const Bytes written = Pattern(file.size, 13);
    SetRecordBytes(file, written);
    EXPECT_TRUE(file.write());
    EXPECT_EQ(rawBytes(file.name), written);
    EXPECT_EQ(rawBytes("bystander.bin"), bystander);
  }
}

TEST_F(WholeRecordFile, ACommitChangesTheRecordOnlyTogetherWithItsFile) {
  for (const RecordFile& file : kFiles) {
    SCOPED_TRACE(file.name);
    const Bytes stored = Pattern(file.size, 60);
    SetRecordBytes(file, stored);
    ASSERT_TRUE(file.write());

    const Bytes edited = Pattern(file.size, 61);
    EXPECT_TRUE(file.commit(edited));
    EXPECT_EQ(RecordBytes(file), edited);
    EXPECT_EQ(rawBytes(file.name), edited);

    // Blocking the temporary name makes the commit's write fail. That failure must leave memory at
    // the last committed bytes.
    makeDirectory(std::string(file.name) + ".tmp");  // the next write cannot be made
    EXPECT_FALSE(file.commit(Pattern(file.size, 62)));
    EXPECT_EQ(RecordBytes(file), edited);  // memory holds what the file holds
    EXPECT_EQ(rawBytes(file.name), edited);
  }
}

TEST_F(WholeRecordFile, ADirectoryInPlaceOfTheFileReadsAsMissing) {
  for (const RecordFile& file : kFiles) {
    SCOPED_TRACE(file.name);
    // With a directory at the record file's own path, the read treats the file as missing and
    // leaves memory as it was.
    makeDirectory(file.name);
    const Bytes before = Pattern(file.size, 5);
    SetRecordBytes(file, before);
    file.read();
    EXPECT_FALSE(file.loaded());
    EXPECT_EQ(RecordBytes(file), before);
  }
}

TEST_F(WholeRecordFile, FreshInstallationIsAllZeroAndNotLoaded) {
  ReadBranch();
  ReadStock();
  EXPECT_FALSE(BranchLoaded());
  EXPECT_FALSE(StockLoaded());
  // A fresh record is all zero bytes at its file size, 300 bytes for the branch and 32 for the
  // stock. Those zeros read as counter 0 and rate 0.
  EXPECT_EQ(BytesOf(Branch()), Bytes(300, 0));
  EXPECT_EQ(BytesOf(Stock()), Bytes(32, 0));
  EXPECT_EQ(ParseDigits(FieldText(Branch().invoiceCounter)), 0u);
  EXPECT_EQ(LoadAmount(Branch().fixedLoanRate), 0.0L);
}

// 2.5 and 100 in the 10-byte extended format, little-endian.
const Bytes kTwoAndAHalf = {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0x40};
const Bytes kHundred = {0, 0, 0, 0, 0, 0, 0, 0xC8, 0x05, 0x40};

// Returns width bytes starting at offset. The range must lie within bytes.
Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t width) {
  return Bytes(bytes.begin() + static_cast<long>(offset),
               bytes.begin() + static_cast<long>(offset + width));
}

// Gives the text zero-padded to width, the form fixed-width text fields take on disk. The text
// must be no longer than width.
Bytes Text(const char* text, std::size_t width) {
  Bytes field(width, 0);
  std::memcpy(field.data(), text, std::strlen(text));
  return field;
}

// Each field is set to a value that shows its position, then the file is checked slice by slice.
// Texts are zero-padded to their width, shiftInProgress is the two bytes 1 and 0, the rate is
// kTwoAndAHalf at 256, and 30 zero bytes run from 270 to the end.
TEST_F(WholeRecordFile, BranchFieldsLieAtTheirOffsetsInTheFile) {
  BranchRecord& b = Branch();
  SetFieldText(b.companyName, "CASH CORNER");
  SetFieldText(b.address1, "1 Main Road");
  SetFieldText(b.address2, "Unit 2");
  SetFieldText(b.address3, "Springs");
  SetFieldText(b.telephone, "011 555 0101");
  SetFieldText(b.facsimile, "011 555 0102");
  SetFieldText(b.companyNumber, "2001/0001/07");
  SetFieldText(b.vatNumber, "4001234567");
  SetFieldText(b.shiftConsultant, "T MOKOENA");
  b.shiftInProgress = 1;
  SetFieldText(b.accountCounter, "57");
  SetFieldText(b.invoiceCounter, "41");
  // Nine digits fill 9 of the field's 10 bytes, leaving one zero at offset 253.
  SetFieldText(b.receiptCounter, "999999999");
  StoreAmount(b.fixedLoanRate, 2.5L);
  SetFieldText(b.branchNumber, "123");
  ASSERT_TRUE(WriteBranch());

  const Bytes file = rawBytes(kBranchFile);
  ASSERT_EQ(file.size(), 300u);
  const struct {
    std::size_t offset;
    Bytes bytes;
  } fields[] = {
      {0, {0, 0}},
      {2, Text("CASH CORNER", 30)},
      {32, Text("1 Main Road", 30)},
      {62, Text("Unit 2", 30)},
      {92, Text("Springs", 30)},
      {122, Text("011 555 0101", 20)},
      {142, Text("011 555 0102", 20)},
      {162, Text("2001/0001/07", 20)},
      {182, Text("4001234567", 20)},
      {202, Text("T MOKOENA", 20)},
      {222, {1, 0}},
      {224, Text("57", 10)},
      {234, Text("41", 10)},
      {244, Text("999999999", 10)},
      {256, kTwoAndAHalf},
      {266, Text("123", 4)},
      {270, Bytes(30, 0)},
  };
  for (const auto& f : fields) {
    EXPECT_EQ(Slice(file, f.offset, f.bytes.size()), f.bytes) << "offset " << f.offset;
  }
}

// The stock record holds two zero bytes, then the two 10-byte amounts at 2 and 12, then three
// one-byte counts at 22 to 24. The 255 checks that a count uses its whole byte. Seven zero bytes
// run on to 32.
TEST_F(WholeRecordFile, StockFieldsLieAtTheirOffsetsInTheFile) {
  StockRecord& s = Stock();
  StoreAmount(s.unitsOnHand, 100.0L);
  StoreAmount(s.openingStock, 2.5L);
  s.paymentsThisShift = 3;
  s.newAccountsThisShift = 255;
  s.invoicesThisShift = 17;
  ASSERT_TRUE(WriteStock());

  const Bytes file = rawBytes(kStockFile);
  ASSERT_EQ(file.size(), 32u);
  const struct {
    std::size_t offset;
    Bytes bytes;
  } fields[] = {
      {0, {0, 0}}, {2, kHundred}, {12, kTwoAndAHalf}, {22, {3, 255, 17}}, {25, Bytes(7, 0)},
  };
  for (const auto& f : fields) {
    EXPECT_EQ(Slice(file, f.offset, f.bytes.size()), f.bytes) << "offset " << f.offset;
  }
}

TEST_F(WholeRecordFile, CountersAreTakenAndSteppedInTheirOwnOrder) {
  SetFieldText(Branch().invoiceCounter, "41");
  SetFieldText(Branch().receiptCounter, "41");
  ASSERT_TRUE(WriteBranch());

  // A loan takes the invoice counter as it stands, then the counter is stepped and stored.
  const std::string invoice(FieldText(Branch().invoiceCounter));
  ASSERT_TRUE(StepCounter(Branch().invoiceCounter));
  ASSERT_TRUE(WriteBranch());
  // A payment steps and stores the receipt counter first, then takes the new value.
  ASSERT_TRUE(StepCounter(Branch().receiptCounter));
  ASSERT_TRUE(WriteBranch());
  const std::string receipt(FieldText(Branch().receiptCounter));

  EXPECT_EQ(invoice, "41");
  EXPECT_EQ(receipt, "42");
  // Clearing memory before the read makes the checks depend only on what the file holds.
  ClearBranch();
  ReadBranch();
  EXPECT_EQ(FieldText(Branch().invoiceCounter), "42");
  EXPECT_EQ(FieldText(Branch().receiptCounter), "42");
}

// Every byte is 'A' except the rate's ten bytes at 256, so no text field has a terminating zero.
// Texts read as their full width, 30 bytes for companyName and 4 for branchNumber, and the amount
// formats as "ERROR".
TEST_F(WholeRecordFile, UnterminatedTextsAndGarbageAmountsReadSafely) {
  Bytes garbage(300, 'A');
  for (std::size_t i = 256; i < 266; ++i) garbage[i] = 0xFF;  // not a number
  writeBytes(kBranchFile, garbage);
  ReadBranch();
  ASSERT_TRUE(BranchLoaded());
  EXPECT_EQ(FieldText(Branch().companyName), std::string(30, 'A'));
  EXPECT_EQ(FieldText(Branch().branchNumber), "AAAA");
  EXPECT_EQ(FormatAmount(LoadAmount(Branch().fixedLoanRate)), "ERROR");
}

// The shift flag and consultant must come back from the file alone once the in-memory record is
// cleared.
TEST_F(WholeRecordFile, ShiftSurvivesARestart) {
  Branch().shiftInProgress = 1;
  SetFieldText(Branch().shiftConsultant, "A NAIDOO");
  ASSERT_TRUE(WriteBranch());
  ClearBranch();  // as a new process starts
  ReadBranch();
  EXPECT_EQ(Branch().shiftInProgress, 1);
  EXPECT_EQ(FieldText(Branch().shiftConsultant), "A NAIDOO");
}

}  // namespace
}  // namespace credora
