#include "store/event_log.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "convert/clock.h"
#include "store/data_dir.h"
#include "tests/store/store_fixture.h"

namespace credora {
namespace {

using test::Bytes;

class EventLog : public test::StoreTest {
 protected:
  std::string LogText() const {
    const Bytes bytes = rawBytes(kLogFile);
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(EventLog, LinesAreMessageDateTimeAndCrLf) {
  const struct {
    std::string message;
    std::string line;
  } cases[] = {
      {"Stock OUT 5 units - DAMAGED", "Stock OUT 5 units - DAMAGED,06122026,14:05:09\r\n"},
      {"BRANCH.dat", "BRANCH.dat,06122026,14:05:09\r\n"},
      {"12000007,41,T MOKOENA", "12000007,41,T MOKOENA,06122026,14:05:09\r\n"},
      {"", ",06122026,14:05:09\r\n"},
      {std::string("cut\0here", 8), "cut,06122026,14:05:09\r\n"},  // a text ends at its zero
  };
  std::string expected;
  for (const auto& c : cases) {
    const LogStamp stamp = AppendLog(c.message);
    EXPECT_TRUE(stamp.written);
    EXPECT_EQ(stamp.date, "06122026");
    EXPECT_EQ(stamp.time, "14:05:09");
    expected += c.line;
    EXPECT_EQ(LogText(), expected);  // earlier lines untouched, the new one at the end
  }
}

TEST_F(EventLog, AppendsAfterWhateverTheFileAlreadyHolds) {
  const std::string earlier = "old line without end";
  writeBytes(kLogFile, Bytes(earlier.begin(), earlier.end()));
  SetClock(FixedClock({2007, 1, 28, 23, 59, 0}));
  EXPECT_TRUE(AppendLog("A NAIDOO").written);
  EXPECT_EQ(LogText(), earlier + "A NAIDOO,28012007,23:59:00\r\n");
}

TEST_F(EventLog, ALineCutShortIsTakenBackWhole) {
  // The file may grow by only a few bytes, as on a disk that fills up half-way through the line.
  const std::string earlier = "BRANCH.dat,05122026,09:00:00\r\n";
  writeBytes(kLogFile, Bytes(earlier.begin(), earlier.end()));
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tight = saved;
  tight.rlim_cur = earlier.size() + 10;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  const LogStamp stamp = AppendLog("Stock IN 5 units - FLOAT");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(stamp.written);
  EXPECT_EQ(LogText(), earlier);
  EXPECT_TRUE(AppendLog("A NAIDOO").written);
  EXPECT_EQ(LogText(), earlier + "A NAIDOO,06122026,14:05:09\r\n");
}

TEST_F(EventLog, AFailureIsReportedInTheResultOnly) {
  makeDirectory(kLogFile);  // nothing can be appended to a directory
  const LogStamp stamp = AppendLog("Stock IN 5 units - FLOAT");
  EXPECT_FALSE(stamp.written);
  EXPECT_EQ(stamp.time, "14:05:09");  // the documents still print the time
}

}  // namespace
}  // namespace credora
