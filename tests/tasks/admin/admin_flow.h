// The fixture of the administrator and shift flows: an empty data directory, a fixed clock
// (6 December 2026, 14:05:09), the store as at start-up, and a scripted user that drives the
// real dialogs. No cash-up document is installed unless a test installs one.
#pragma once

#include "tests/support/flow_test.h"
#include "tests/support/record_bytes.h"
#include "tests/support/sample_records.h"

namespace credora::test {

class AdminFlow : public FlowTest {
 protected:
  AdminFlow() : FlowTest({2026, 12, 6, 14, 5, 9}) {}
  void SetUp() override;
  void TearDown() override;

  // Log lines written at this fixture's clock end with this.
  static constexpr const char* kLogStamp = ",06122026,14:05:09\r\n";
};

}  // namespace credora::test
