#include "admin_flow.h"

#include "tasks/shift.h"

namespace credora::test {

void AdminFlow::SetUp() {
  FlowTest::SetUp();
  SetCashUpDocument({});
}

void AdminFlow::TearDown() {
  SetCashUpDocument({});
  FlowTest::TearDown();
}

}  // namespace credora::test
