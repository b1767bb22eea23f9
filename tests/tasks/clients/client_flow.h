// The fixture of the client flows: a temporary data directory holding a branch with a shift in
// progress, a fixed clock (6 October 2006, 09:30:00), the store as at start-up, a scripted user
// driving the real dialogs, and the documents the dialogs hand over kept for inspection.
#pragma once

#include <string>
#include <vector>

#include "documents/document_builder.h"
#include "tasks/client_documents.h"
#include "tests/support/flow_test.h"
#include "tests/support/record_bytes.h"
#include "tests/support/sample_records.h"
#include "tests/support/task_scripts.h"

namespace credora::test {

struct HandedDocument {
  ClientDocument which;
  DocumentBuilder builder;
};

class ClientFlow : public FlowTest {
 protected:
  ClientFlow() : FlowTest({2006, 10, 6, 9, 30, 0}) {}
  void SetUp() override;
  void TearDown() override;

  // Log lines written at this fixture's clock end with this.
  static constexpr const char* kLogStamp = ",06102006,09:30:00\r\n";

 public:
  // Writes the branch and stock records and the clients (followed by 100 free slots) as a
  // previous run left them, then reads them as the main dialog does at start-up.
  void startWith(const BranchRecord& branch, const StockRecord& stock,
                 const std::vector<AccountRecord>& clients);

  // Adds the worked loan's client (MOKOENA, LERATO, ID kIdA) through the account dialog as a
  // consultant types it in lower case, and answers the dialog's two questions.
  void addWorkedClient();

  // The stored files, read back.
  AccountRecord clientOnFile(std::size_t slot) const;
  std::vector<LoanRecord> loansOnFile() const;

  // A snapshot of all five files, to show that a refusal changed none of them; and what
  // changed since a snapshot, as "FILE at byte N" per changed file ("" when nothing did).
  std::vector<std::string> allFiles() const;
  std::string changedSince(const std::vector<std::string>& snapshot) const;

  // The text a handed-over document composes.
  static std::string Compose(const HandedDocument& document);

  std::vector<HandedDocument> documents;
};

// Whether the client file can be opened exclusively, i.e. no dialog holds it mapped.
bool ClientFileFree(const std::string& path);

}  // namespace credora::test
