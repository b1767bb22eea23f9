#include "tasks/payment_dialog_history.h"

#include "convert/text.h"
#include "store/loan_file.h"

namespace credora {

std::vector<LoanRecord> ClientLoans(std::string_view account) {
  std::vector<LoanRecord> loans;
  ReadAllLoans([&](const LoanRecord& record) {
    if (TextEquals(FieldText(record.accountNumber), account) != 0) loans.push_back(record);
    return true;
  });
  return loans;
}

}  // namespace credora
