// Backup archives: what is packed comes back byte for byte, tar reads the archive too, and any
// damage or tampering is refused before a single file is handed out.
#include "store/backup_archive.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "store/sha256.h"
#include "store/tar_archive.h"
#include "tests/support/file_bytes.h"

namespace credora::test {
namespace {

// Bytes of every value, a file of exactly one block and an empty one among them.
Snapshot SampleSnapshot() {
  Snapshot snapshot;
  snapshot.taken = {2026, 12, 6, 14, 5, 9};
  std::string binary;
  // With 7 odd, i * 7 % 256 runs through all 256 byte values once for i from 0 to 255, and the
  // last 44 repeat, so the 300 bytes hold every value and need padding to 512 in the archive.
  for (int i = 0; i < 300; ++i) binary += static_cast<char>(i * 7 % 256);
  // The order matters: the tests index files[0] and files[2] and expect tar to list the members in
  // this order after the manifest.
  snapshot.files = {{"BRANCH.dat", binary},
                    {"STOCKF.dat", std::string(512, '\x01')},
                    {"LOGFLE.dat", "M JONES,06122026,14:05:09\r\n"},
                    {"ACCFLE.dat", ""}};
  return snapshot;
}

// Runs the command through popen and returns what it printed on standard output. Stderr is caught
// only where the command says 2>&1, the exit status is dropped, and a failed popen yields an empty
// string.
std::string Shell(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
  }
  return output;
}

TEST(BackupArchive, FilesComeBackByteForByteWithTheManifestsTimeAndVersion) {
  const Snapshot snapshot = SampleSnapshot();
  const BackupContents contents = UnpackBackup(PackBackup(snapshot));
  ASSERT_TRUE(contents.ok) << contents.error;
  ASSERT_EQ(contents.files.size(), snapshot.files.size());
  for (std::size_t i = 0; i < snapshot.files.size(); ++i) {
    EXPECT_EQ(contents.files[i].name, snapshot.files[i].name);
    EXPECT_EQ(contents.files[i].bytes, snapshot.files[i].bytes);
  }
  EXPECT_EQ(contents.time, "2026-12-06T14:05:09");
  EXPECT_EQ(contents.version, "1.0");
  EXPECT_TRUE(MakeManifest(snapshot).starts_with(
      "Credora backup\nversion: 1.0\ntime: 2026-12-06T14:05:09\nBRANCH.dat 300 " +
      Sha256Hex(snapshot.files[0].bytes) + "\nSTOCKF.dat 512 "))
      << MakeManifest(snapshot);
}

TEST(BackupArchive, TarListsAndExtractsTheSameFiles) {
  // The process id keeps parallel runs from sharing a folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("credora-tar-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const Snapshot snapshot = SampleSnapshot();
  WriteFileBytes((folder / "backup.tar").string(), PackBackup(snapshot));
  // With 2>&1, any warning tar prints also breaks the equality.
  EXPECT_EQ(Shell("tar tf " + (folder / "backup.tar").string() + " 2>&1"),
            "manifest.txt\nBRANCH.dat\nSTOCKF.dat\nLOGFLE.dat\nACCFLE.dat\n");
  // The extraction output is dropped, and the byte comparison below is the check.
  Shell("cd " + folder.string() + " && tar xf backup.tar 2>&1");
  for (const DataFileCopy& file : snapshot.files) {
    EXPECT_EQ(ReadFileBytes((folder / file.name).string()), file.bytes) << file.name;
  }
  // The manifest checks out with the standard tool too.
  EXPECT_NE(ReadFileBytes((folder / "manifest.txt").string())
                .find("LOGFLE.dat 27 " + Sha256Hex(snapshot.files[2].bytes) + "\n"),
            std::string::npos);
  std::filesystem::remove_all(folder);
}

// Damage done to a good archive, and the word the refusal must contain.
struct Damage {
  const char* what;
  // Takes the good archive by value and returns the damaged copy.
  std::function<std::string(std::string)> apply;
  const char* refusal;
};

// Where a member's content starts: after the manifest's header and block(s) and the headers
// and contents before it.
std::size_t ContentOffset(const std::string& archive, std::string_view name) {
  std::size_t at = 0;
  while (at < archive.size()) {
    // The name field opens the 512-byte header, and building a string from its pointer stops at
    // the first NUL.
    const std::string member(archive.data() + at);
    // The size field sits at offset 124 as 12 octal digits, and strtoull stops at its trailing NUL
    // or space.
    std::size_t size = std::strtoull(archive.substr(at + 124, 12).c_str(), nullptr, 8);
    if (member == name) return at + 512;
    // Skips the header and the content rounded up to whole blocks. The 300-byte BRANCH.dat takes
    // (300 + 511) / 512 * 512 = 512, so the next header is 1024 bytes on. The zero blocks at the
    // end read as an empty name of size 0.
    at += 512 + (size + 511) / 512 * 512;
  }
  return std::string::npos;
}

std::string Repacked(const std::function<void(std::vector<TarMember>&)>& change) {
  // The members are repacked with fresh tar headers, so these damages pass the tar checks and must
  // be caught by the manifest rules; members[0] is the manifest.
  UnpackedTar tar = UnpackTar(PackBackup(SampleSnapshot()));
  change(tar.members);
  return PackTar(tar.members, 0);
}

TEST(BackupArchive, DamagedOrTamperedArchivesAreRefused) {
  const Damage damages[] = {
      {"a flipped byte in a file",
       [](std::string a) {
         // Content bytes carry no tar checksum, so only the manifest's hash can catch this bit.
         a[ContentOffset(a, "BRANCH.dat") + 17] ^= 0x20;
         return a;
       },
       "SHA-256"},
      {"a flipped byte in a header",
       [](std::string a) {
         // Stepping back 512 bytes lands in STOCKF.dat's header, at byte 3 of its name, which
         // breaks the header checksum.
         a[ContentOffset(a, "STOCKF.dat") - 512 + 3] ^= 0x01;
         return a;
       },
       "checksum"},
      {"cut short inside a file",
       [](std::string a) { return a.substr(0, ContentOffset(a, "LOGFLE.dat") + 10); }, "cut short"},
      {"cut short before the end marker",
       [](std::string a) { return a.substr(0, ContentOffset(a, "ACCFLE.dat")); }, "end"},
      {"bytes after the end", [](std::string a) { return a + "more"; }, "after the end"},
      {"not an archive at all", [](std::string) { return std::string(2048, 'x'); }, "checksum"},
      {"a file the manifest does not list",
       [](std::string) {
         return Repacked([](auto& m) { m.push_back({"TRNSFL.dat", std::string(128, '\0')}); });
       },
       "does not list"},
      {"a listed file missing", [](std::string) { return Repacked([](auto& m) { m.pop_back(); }); },
       "lacks ACCFLE.dat"},
      {"a file given twice",
       [](std::string) { return Repacked([](auto& m) { m.push_back(m[1]); }); }, "twice"},
      {"a file swapped for other bytes of the same size",
       [](std::string) { return Repacked([](auto& m) { m[2].bytes = std::string(512, '\x02'); }); },
       "SHA-256"},
      {"no manifest first",
       [](std::string) { return Repacked([](auto& m) { std::swap(m[0], m[1]); }); }, "manifest"},
      {"a damaged manifest",
       [](std::string) { return Repacked([](auto& m) { m[0].bytes.replace(0, 7, "Kredora"); }); },
       "manifest"},
      {"a manifest without files",
       [](std::string) {
         return Repacked([](auto& m) {
           // Only the manifest is left, cut before its first file line so that its header lines
           // remain.
           m.resize(1);
           m[0].bytes = m[0].bytes.substr(0, m[0].bytes.find("BRANCH"));
         });
       },
       "no data file"},
      {"a file in a folder",
       [](std::string) { return Repacked([](auto& m) { m[1].name = "sub/BRANCH.dat"; }); },
       "folder"},
  };
  for (const Damage& damage : damages) {
    const BackupContents contents = UnpackBackup(damage.apply(PackBackup(SampleSnapshot())));
    EXPECT_FALSE(contents.ok) << damage.what;
    EXPECT_TRUE(contents.files.empty()) << damage.what;
    EXPECT_NE(contents.error.find(damage.refusal), std::string::npos)
        << damage.what << ": " << contents.error;
  }
}

TEST(BackupArchive, AnArchiveRepackedByGnuTarIsAccepted) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("credora-gnutar-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const Snapshot snapshot = SampleSnapshot();
  WriteFileBytes((folder / "backup.tar").string(), PackBackup(snapshot));
  // GNU tar extracts the files and packs them again in its gnu format, naming the manifest first.
  // The shell output is ignored, and the read below is the check.
  Shell("cd " + folder.string() +
        " && mkdir x && cd x && tar xf ../backup.tar && tar --format=gnu -cf ../again.tar "
        "manifest.txt BRANCH.dat STOCKF.dat LOGFLE.dat ACCFLE.dat");
  const BackupContents contents = ReadBackupFile((folder / "again.tar").string());
  EXPECT_TRUE(contents.ok) << contents.error;
  EXPECT_EQ(contents.files.size(), snapshot.files.size());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace credora::test
