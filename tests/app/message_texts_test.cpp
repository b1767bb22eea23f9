// The message texts, character for character as the system words them: the flows compare what
// is shown with these constants, so an edit of a constant itself (a trimmed blank, a corrected
// spelling) is caught only here.
#include <gtest/gtest.h>

#include <string>

#include "app/app_texts.h"
#include "platform/message_box.h"
#include "resources/client_messages.h"
#include "resources/messages.h"
#include "store/account_file.h"

namespace credora::test {
namespace {

TEST(MessageTexts, AreTheSystemsOwnWords) {
  // Each constant is paired with the exact words it must hold. The long texts are split only into
  // adjacent literals, which the compiler joins, so the split points add no characters.
  const std::pair<const char*, const char*> texts[] = {
      {platform::kCaption, "Event notification"},
      {app::kApplicationText, " for Credora ver 1.0"},
      {app::kAdministratorPassword, "8462"},
      {app::kAuthenticationFailed,
       "Could not Authenticate - Please Retry\r\nEnter valid Password in Box supplied "},
      {app::kQuitQuestion, "Are you sure ?\r\nQuit Application"},
      {resources::kIncompleteFields,
       "All fields must contain data\r\nand must be of a valid type\r\nAll Standard fields >= 3 "
       "chars\r\nOthers:Card number >= 5 digits\r\nID = 13 digits / Tel = 10 digits"},
      {resources::kUpdateLogged, "Update Logged Successfully"},
      {resources::kCanceled, "Canceled !"},
      {resources::kStartShiftFirst, "Please Start a Shift First"},
      {resources::kAddAccountFirst, "Please Add an Account First"},
      {resources::kSetupBranchFirst, "Please Setup Branch First"},
      {resources::kNegativeStock, "Negative Stock Value not allowed"},
      {kFileFailureMessage, "File I/O or Memmory allocation Failure"},
      {resources::kAddClientQuestion, "Are you sure ?\r\nAdd NEW Client Detail"},
      {resources::kSubmitClientQuestion, "Are you sure ?\r\nRe/Submit Client Detail"},
      {resources::kDuplicateId,
       "Duplicate Account with ID found\r\nPossible Fraudulent Transaction!"},
      {resources::kNotFound, "Sorry - not found"},
      {resources::kLoanNotReady,
       "<Transaction requirements were not met>\r\n1. Select Account, Date range & Loan\r\n   "
       "details first ex.Find/Amnt/Rate/Date\r\n2. If Account Active=\"YES\" the client\r\n   "
       "already has an existing loan\r\n3. Negative Stock will not be allowed\r\n4. If in Doubt: "
       "Only once Installment\r\n   values have been calculated, may\r\n   and can an invoice be "
       "generated"},
      {resources::kInvoiceQuestion, "Are you sure ?\r\nInvoice Account Holder"},
      {resources::kNotActiveLoan, "Not an ACTIVE loan account"},
      {resources::kInvalidPayment,
       "  <<<  Invalid Payment Amount >>>  \r\n  Payment amount must be in range  \r\nMin Due >= "
       "Payment-Amount <= Max Due"},
      {resources::kActiveLoanYes, "YES"},
      {resources::kActiveLoanNo, "NO"},
  };
  // Converting to std::string compares contents. EXPECT_EQ on two const char* pointers would
  // compare addresses, so every character counts here, including the trailing blanks, the inner
  // quotes and each CR LF pair.
  for (const auto& [constant, words] : texts) EXPECT_EQ(std::string(constant), words);
}

}  // namespace
}  // namespace credora::test
