// Every posting cut off at each of its write-class steps, in a child process that ends right
// there: after recovery the files are the whole folder as before the posting or the whole
// folder as after it, never a mixture, and the integrity check finds them agreeing; a second
// recovery writes nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

#include "posting_fixture.h"
#include "store/recovery.h"
#include "store/testing.h"

namespace credora::test {
namespace {

constexpr int kCrashed = 86;

using PostingCrashes = PostingTest;

TEST_F(PostingCrashes, CutOffAtAnyStepAPostingIsAllOrNothingAfterRecovery) {
  std::size_t points = 0;
  std::size_t mixed = 0;
  for (const PostingScenario& scenario : PostingScenarios()) {
    SCOPED_TRACE(scenario.name);
    start();
    std::size_t steps = 0;
    {
      FileOperationScript script;
      ASSERT_TRUE(scenario.post().done());
      steps = script.operations();
    }
    const FolderState after = folder();
    std::size_t asBefore = 0;
    std::size_t asAfter = 0;
    for (std::size_t k = 1; k <= steps; ++k) {
      SCOPED_TRACE(k);
      start();
      const int code = ExitCodeOfChild([&scenario, k] {
        FileOperationScript script;
        script.crashAt(k, [] { ::_exit(kCrashed); });
        scenario.post();
      });
      ASSERT_EQ(code, kCrashed);
      ResetStoreForTests();  // the program starts again
      ASSERT_TRUE(RecoverPostings().completed);
      const FolderState recovered = folder();
      EXPECT_EQ(integrityFindings(), "");
      ++points;
      if (recovered == StartFolder()) {
        ++asBefore;
      } else if (recovered == after) {
        ++asAfter;
      } else {
        ++mixed;
        ADD_FAILURE() << "neither before nor after: before "
                      << FolderStateDifference(StartFolder(), recovered) << "after "
                      << FolderStateDifference(after, recovered);
      }
      FileOperationScript second;
      EXPECT_TRUE(RecoverPostings().completed);
      EXPECT_EQ(second.operations(), 0u);
    }
    std::printf("crash sweep, %s: %zu steps, %zu recovered as before, %zu as after\n",
                scenario.name, steps, asBefore, asAfter);
  }
  std::printf("crash sweep: %zu crash points, %zu recovered to a mixture\n", points, mixed);
}

}  // namespace
}  // namespace credora::test
