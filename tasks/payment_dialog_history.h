// The loan history the payment dialog lists: every loan record of one client, in file order.
#pragma once

#include <string_view>
#include <vector>

#include "store/records.h"

namespace credora {

// Reads the whole loan file (creating it empty if missing) and keeps the records whose account
// number equals `account` as a whole text; an empty account number matches nothing. The last
// one is the client's latest loan.
std::vector<LoanRecord> ClientLoans(std::string_view account);

}  // namespace credora
