#include "app/admin_gate.h"

#include <string>

#include "app/app_texts.h"
#include "platform/message_box.h"
#include "resources/main_dialog_template.h"

namespace credora::app {

namespace {
constexpr std::size_t kPasswordBuffer = 30;  // at most 29 characters are compared
}  // namespace

bool AdminGate(platform::Dialog& mainDialog) {
  const std::string password = mainDialog.text(resources::kPasswordBox, kPasswordBuffer);
  // Exact, character for character: case, blanks and length all count.
  if (!password.empty() && password == kAdministratorPassword) return true;
  platform::Refuse(mainDialog, kAuthenticationFailed);
  return false;
}

}  // namespace credora::app
