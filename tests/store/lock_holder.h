// Another process holding the data lock, for the tests of whatever must wait for it.
#pragma once

#include <sys/types.h>

namespace credora::test {

// Forks a child that takes the data lock of the data directory, holds it for `milliseconds`
// and dies without releasing it. Returns once the child holds the lock, with the child's id,
// or -1 when the child could not take it. The caller waits for the child.
pid_t HoldDataLockInChild(int milliseconds);

}  // namespace credora::test
