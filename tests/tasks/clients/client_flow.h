// The fixture of the client flows: a temporary data directory holding a branch with a shift in
// progress, a fixed clock (6 October 2006, 09:30:00), the store as at start-up, a scripted user
// driving the real dialogs, and the documents the dialogs hand over kept for inspection.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docs/document_builder.h"
#include "platform/message_box.h"
#include "platform/scripted_user.h"
#include "store/records.h"
#include "tasks/client_documents.h"

namespace credora::testing {

// Log lines written by this fixture's clock end with this.
inline constexpr const char* kLogStamp = ",06102006,09:30:00\r\n";

// Three Luhn-valid ID numbers (checked by hand).
inline constexpr const char* kIdA = "8001015009087";
inline constexpr const char* kIdB = "9202204720083";
inline constexpr const char* kIdC = "7506151234084";

struct HandedDocument {
  ClientDocument which;
  DocumentBuilder builder;
};

class ClientFlow : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // Writes the branch and stock records and the clients (followed by 100 free slots) as a
  // previous run left them, then reads them as the main dialog does at start-up.
  void startWith(const BranchRecord& branch, const StockRecord& stock,
                 const std::vector<AccountRecord>& clients);

  // Runs `task` from inside an owner dialog, as the main dialog does.
  void RunTask(void (*task)(platform::Dialog& owner));

  std::string path(const std::string& file) const;
  bool exists(const std::string& file) const;
  std::string bytes(const std::string& file) const;
  void writeBytes(const std::string& file, const std::string& content) const;
  std::vector<std::string> logLines() const;

  // The stored files, read back.
  AccountRecord clientOnFile(std::size_t slot) const;
  std::vector<LoanRecord> loansOnFile() const;
  BranchRecord branchOnFile() const;
  StockRecord stockOnFile() const;

  // A snapshot of all five files, to show that a refusal changed none of them; and what
  // changed since a snapshot, as "FILE at byte N" per changed file ("" when nothing did).
  std::vector<std::string> allFiles() const;
  std::string changedSince(const std::vector<std::string>& snapshot) const;

  std::vector<std::string> messages() const { return user.messageTexts(); }
  std::vector<std::string> messagesSince(std::size_t from) const;
  std::vector<unsigned> styles() const;

  // The text a handed-over document composes.
  static std::string Compose(const HandedDocument& document);

  platform::ScriptedUser user;
  std::string directory;
  std::vector<HandedDocument> documents;
};

// The branch of these flows: counters 41 / 17 / 96, branch 12, minimum rate 25, consultant
// M JONES, a shift in progress.
BranchRecord ShiftBranch();
StockRecord StockOf(long double unitsOnHand, int payments = 0, int newAccounts = 0,
                    int invoices = 0);

// A used client record with the fields a client needs.
AccountRecord Client(const char* account, const char* id, const char* surname,
                     const char* name = "THANDI", const char* telephone = "0115550100",
                     bool activeLoan = false);

// A loan record as the loan file holds it.
LoanRecord Loan(const char* account, const char* invoice, long double balance,
                long double installment, int monthsLeft, const char* due = "28112006");

std::string Bytes(const void* data, std::size_t size);
template <typename Record>
std::string Bytes(const Record& record) {
  return Bytes(&record, sizeof record);
}

// Whether the client file can be opened exclusively, i.e. no dialog holds it mapped.
bool ClientFileFree(const std::string& path);

// A script for the find dialog: types the criteria and presses FIND IT.
platform::Script FindBy(std::string account, std::string id = "");

}  // namespace credora::testing
