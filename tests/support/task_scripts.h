// Scripts for the scripted user that the tests, the benchmarks and the dialog pictures share:
// a task run from an owner dialog, and the find dialog filled in.
#pragma once

#include <functional>
#include <string>

#include "platform/scripted_user.h"

namespace credora::test {

// The owner dialog's template id: it stands for the main dialog, or for a task dialog that
// asks for a document.
inline constexpr int kOwnerDialog = 999;

// Opens the owner dialog, runs `inside` from it as the main dialog runs a task, then ends it.
void RunFromOwner(platform::ScriptedUser& user,
                  const std::function<void(platform::Dialog& owner)>& inside);

// A script for the find dialog: types the criteria and presses FIND IT.
platform::Script FindBy(std::string account, std::string id = "");

}  // namespace credora::test
