#include "tasks/payment_dialog_history.h"

#include "store/loan_file.h"

namespace credora {

std::vector<LoanRecord> ClientLoans(std::string_view account) {
  std::vector<LoanRecord> loans;
  ReadClientLoans(account, [&](const LoanRecord& record) {
    loans.push_back(record);
    return true;
  });
  return loans;
}

}  // namespace credora
