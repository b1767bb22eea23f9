// The message texts of the client dialogs (accounts, find, loans, payments, account report).
// The texts shared with other dialogs are in messages.h; every box has the caption
// platform::kCaption ("Event notification").
#pragma once

namespace credora::resources {

inline constexpr const char* kAddClientQuestion = "Are you sure ?\r\nAdd NEW Client Detail";
inline constexpr const char* kSubmitClientQuestion = "Are you sure ?\r\nRe/Submit Client Detail";
inline constexpr const char* kDuplicateId =
    "Duplicate Account with ID found\r\nPossible Fraudulent Transaction!";
inline constexpr const char* kNotFound = "Sorry - not found";

inline constexpr const char* kLoanNotReady =
    "<Transaction requirements were not met>\r\n"
    "1. Select Account, Date range & Loan\r\n"
    "   details first ex.Find/Amnt/Rate/Date\r\n"
    "2. If Account Active=\"YES\" the client\r\n"
    "   already has an existing loan\r\n"
    "3. Negative Stock will not be allowed\r\n"
    "4. If in Doubt: Only once Installment\r\n"
    "   values have been calculated, may\r\n"
    "   and can an invoice be generated";
inline constexpr const char* kInvoiceQuestion = "Are you sure ?\r\nInvoice Account Holder";

inline constexpr const char* kNotActiveLoan = "Not an ACTIVE loan account";
inline constexpr const char* kInvalidPayment =
    "  <<<  Invalid Payment Amount >>>  \r\n"
    "  Payment amount must be in range  \r\n"
    "Min Due >= Payment-Amount <= Max Due";

// A document counter holds at most 9 digits. Rather than let a number spill into the next
// field, a posting that would need the tenth digit is refused before anything changes.
inline constexpr const char* kCounterFull =
    "Document counter is full (999999999)\r\n"
    "Nothing was posted or stored\r\n"
    "The administrator must reset it in Branch Set-Up";

// After the account counter has been lowered in Branch Set-Up, the next account number may
// already be a client's. A second client with that number would share the first one's loans,
// payments and reports, so the new client is not stored.
inline constexpr const char* kAccountNumberInUse =
    "Account number already in use\r\n"
    "Nothing was stored\r\n"
    "The administrator must correct the LAST Account Number in Branch Set-Up";

inline constexpr const char* kActiveLoanYes = "YES";
inline constexpr const char* kActiveLoanNo = "NO";

}  // namespace credora::resources
