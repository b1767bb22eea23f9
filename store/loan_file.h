// TRNSFL.dat: 128-byte loan records in the order of issue, rewritten in place by payments.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "store/records.h"

namespace credora {

// The one loan record buffer shared in turn by postings, documents and reports.
LoanRecord& LoanBuffer();

// Sets the line end and appends the record after the last whole record (a torn tail left by
// a crash is overwritten, never extended), flushed to disk. Returns whether it was written.
bool AppendLoan(LoanRecord& record);

// Hands every whole record to `visit` in file order; `visit` returns false to stop early. Each
// record is copied into LoanBuffer() and handed over as that buffer. A missing file is created
// empty; a trailing partial record is ignored.
void ReadAllLoans(const std::function<bool(const LoanRecord&)>& visit);

// Hands the whole records whose account number equals `account` (whole texts, as TextEquals
// compares them: an empty number matches none) to `visit` in file order; `visit` returns false
// to stop early. The account field is compared where the record lies and only the client's own
// records are copied out; LoanBuffer() is left alone. A missing file is created empty; a
// trailing partial record is ignored.
void ReadClientLoans(std::string_view account, const std::function<bool(const LoanRecord&)>& visit);

// Whether a record with this invoice and account number exists.
bool LoanExists(std::string_view invoice, std::string_view account);

// The first record whose invoice and account numbers both match, with its byte offset; none
// when the file is missing or no record matches.
struct FoundLoan {
  long long offset;
  LoanRecord record;
};
std::optional<FoundLoan> FindLoan(std::string_view invoice, std::string_view account);

// Finds the first record whose invoice and account numbers both match, lets `change` edit a
// copy and writes the copy back over exactly that record's 128 bytes, flushed to disk. The copy
// is LoanBuffer(), so the receipt finds the rewritten record there afterwards.
// False (nothing written) when the file is missing or no record matches.
bool RewriteLoan(std::string_view invoice, std::string_view account,
                 const std::function<void(LoanRecord&)>& change);

}  // namespace credora
