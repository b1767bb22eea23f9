// A document builder: a routine without arguments that writes one whole document into the
// current document. Callers bind the inputs of one of the builders below into it.
#pragma once

#include <functional>

#include "store/records.h"

namespace credora {

using DocumentBuilder = std::function<void()>;

// A source of loan records in file order, with the signature of ReadAllLoans: it hands each
// record to `visit`, which returns false to stop early.
using LoanVisitor = std::function<bool(const LoanRecord&)>;
using LoanSource = std::function<void(const LoanVisitor&)>;

}  // namespace credora
