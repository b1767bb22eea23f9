// The nine dialog templates of the application, and a way to look at one as it is built.
#pragma once

#include <functional>

#include "platform/dialog.h"

namespace credora::test {

// Main dialog, branch set-up, stock control, shift, account, find, loan, payment and account
// report, in that order.
extern const platform::DialogTemplate* const kTemplates[9];

// Builds the dialog with a procedure that does nothing, hands it to `check` and closes it;
// the scripted user meets no problem on the way.
void Inspect(const platform::DialogTemplate& t,
             const std::function<void(platform::Dialog&)>& check);

}  // namespace credora::test
