// The loan history the payment dialog lists: every loan record of one client, in file order.
#pragma once

#include <string_view>
#include <vector>

#include "store/records.h"

namespace credora {

// The records whose account number equals `account` as a whole text, found in one pass over
// the loan file (created empty if missing); an empty account number matches nothing. The last
// one is the client's latest loan.
std::vector<LoanRecord> ClientLoans(std::string_view account);

}  // namespace credora
