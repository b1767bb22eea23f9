#include "tasks/find_dialog.h"

#include <string>

#include "platform/message_box.h"
#include "resources/client_messages.h"
#include "resources/find_template.h"
#include "resources/messages.h"
#include "store/account_file.h"
#include "store/records.h"

namespace credora {
namespace {

using platform::Dialog;
namespace ids = resources::find;

// Only as much of each criterion as its record field holds is searched for.
constexpr std::size_t kAccountWidth = sizeof(AccountRecord{}.accountNumber);
constexpr std::size_t kIdWidth = sizeof(AccountRecord{}.idNumber);

class FindProc : public platform::DialogProc {
 public:
  void command(Dialog& dialog, int id) override {
    if (id == ids::kFindItButton) return findIt(dialog);
    DialogProc::command(dialog, id);
  }

 private:
  // Every outcome is a plain notice without an icon, and the dialog closes after it.
  static void findIt(Dialog& dialog) {
    std::string criterion = dialog.text(ids::kAccountBox, kAccountWidth);
    if (criterion.empty()) criterion = dialog.text(ids::kIdBox, kIdWidth);
    const char* notice = resources::kIncompleteFields;
    if (!criterion.empty()) {
      AccountFile& file = Accounts();
      const std::optional<std::size_t> found = file.findText(criterion);
      file.setCurrentAccount(found.value_or(0));
      notice = found ? resources::kUpdateLogged : resources::kNotFound;
    }
    platform::Inform(dialog, notice, platform::kMbOk);
    dialog.close();
  }
};

}  // namespace

void RunFindAccount(platform::Dialog& owner) {
  FindProc proc;
  platform::RunModal(ids::Template(), proc, &owner);
}

}  // namespace credora
