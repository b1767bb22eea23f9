#include "tests/support/task_scripts.h"

#include "resources/find_template.h"

namespace credora::test {
namespace {

constexpr platform::ItemTemplate kOwnerItems[] = {
    {2, platform::ItemKind::Button, "EXIT", 4, 4, 40, 14},
};
constexpr platform::DialogTemplate kOwner{
    kOwnerDialog, "Owner", 0, 0, 100, 40, platform::kNoDialogFlags, kOwnerItems};

}  // namespace

void RunFromOwner(platform::ScriptedUser& user,
                  const std::function<void(platform::Dialog& owner)>& inside) {
  user.on(kOwner.id, [inside](platform::ScriptContext& context) {
    inside(context.dialog());
    context.dialog().end(0);
  });
  platform::DialogProc owner;
  platform::RunModal(kOwner, owner);
}

platform::Script FindBy(std::string account, std::string id) {
  return [account, id](platform::ScriptContext& c) {
    c.type(resources::find::kAccountBox, account);
    c.type(resources::find::kIdBox, id);
    c.click(resources::find::kFindItButton);
  };
}

}  // namespace credora::test
