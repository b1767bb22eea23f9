// Storing a client's details from the account dialog: a new client in the end slot, or the
// client shown re-submitted in its own slot.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "tasks/postings/posting_result.h"

namespace credora {

// `texts` are the boxes as read, in the order of AccountBoxes(); `slot` is the selected slot of
// the mapped client file. The first text that fails its rule refuses the whole client
// (incomplete fields).
//
// A used slot is re-submitted: its record takes the texts, keeping its active-loan flag; nothing
// else changes. The end slot takes a new client with no active loan, unless its ID number stands
// anywhere in the used slots (the duplicate warning, then incomplete fields), its account number
// is already a client's, or the account counter is full; the account counter is stepped and the
// shift's new-account count raised with it. Any other slot is refused (incomplete fields).
PostingResult SubmitClient(std::size_t slot, std::span<const std::string> texts);

}  // namespace credora
