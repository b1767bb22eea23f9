// The checks across the files: files the others need, the counters against the numbers they
// hand out, numbers used once, loans of known clients, active-loan marks and the shift.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "convert/text.h"
#include "store/account_file.h"
#include "store/integrity_parts.h"

namespace credora::integrity {
namespace {

// A number field of the branch record that the file holds whole and that is digit text of 1
// to `maxDigits` digits, else none.
template <std::size_t N>
std::optional<std::uint32_t> NumberIn(const Snapshot& snapshot, const char (&field)[N],
                                      std::size_t maxDigits = 9) {
  const auto offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&field) -
                                               reinterpret_cast<const char*>(&snapshot.branch));
  if (!Snapshot::holds(snapshot.branchBytes, offset, N)) return std::nullopt;
  const std::string_view text = FieldText(field);
  if (!IsDigitText(text, 1, maxDigits)) return std::nullopt;
  return ParseDigits(text);
}

// The records' indexes in runs of one key, each run in file order, runs of one record left out.
template <typename Key>
std::vector<std::vector<std::size_t>> SharedKeys(std::size_t count, Key&& key) {
  std::vector<std::size_t> order;
  order.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (!key(i).empty()) order.push_back(i);  // an empty number matches nothing, not even itself
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
  std::vector<std::vector<std::size_t>> runs;
  for (std::size_t i = 0; i < order.size();) {
    std::size_t end = i + 1;
    while (end < order.size() && key(order[end]) == key(order[i])) ++end;
    if (end - i > 1)
      runs.emplace_back(order.begin() + static_cast<std::ptrdiff_t>(i),
                        order.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
  return runs;
}

std::string HoldsRecords(const Snapshot& snapshot) {
  std::string text;
  if (!snapshot.clients.empty()) {
    text = "ACCFLE.dat holds " + Counted(snapshot.clients.size(), "client", "clients");
  }
  if (!snapshot.loans.empty()) {
    if (!text.empty()) text += " and ";
    text += "TRNSFL.dat holds " + Counted(snapshot.loans.size(), "loan", "loans");
  }
  return text;
}

// Each account's latest loan: its last record in file order.
std::unordered_map<std::string_view, std::size_t> LatestLoans(const Snapshot& snapshot) {
  std::unordered_map<std::string_view, std::size_t> latest;
  for (std::size_t i = 0; i < snapshot.loans.size(); ++i) {
    if (!snapshot.loans[i].account.empty()) latest[snapshot.loans[i].account] = i;
  }
  return latest;
}

std::string LoanNamed(const LoanFacts& loan) {
  return "invoice " + Named(loan.invoice) + ", record " + std::to_string(loan.record + 1);
}

}  // namespace

void CheckRequiredFiles(const Snapshot& snapshot, FindingList& findings) {
  const std::string holds = HoldsRecords(snapshot);
  if (holds.empty()) return;
  if (snapshot.branchFile.missing()) {
    findings.add(IntegrityKind::kFileMissing,
                 "BRANCH.dat is missing although " + holds +
                     "; the branch record with the counters that number them is lost.");
  }
  if (snapshot.stockFile.missing()) {
    findings.add(IntegrityKind::kFileMissing,
                 "STOCKF.dat is missing although " + holds +
                     "; the stock record that their postings changed is lost.");
  }
  if (!snapshot.loans.empty() && snapshot.accountFile.missing()) {
    findings.add(IntegrityKind::kFileMissing, "ACCFLE.dat is missing although TRNSFL.dat holds " +
                                                  Counted(snapshot.loans.size(), "loan", "loans") +
                                                  "; the clients they were lent to are lost.");
  }
}

void CheckCounters(const Snapshot& snapshot, FindingList& findings) {
  if (!snapshot.branchFile.present()) return;
  const BranchRecord& branch = snapshot.branch;

  if (const auto counter = NumberIn(snapshot, branch.invoiceCounter)) {
    const LoanFacts* highest = nullptr;
    for (const LoanFacts& loan : snapshot.loans) {
      if (loan.invoiceValid && (!highest || loan.invoiceNumber > highest->invoiceNumber)) {
        highest = &loan;
      }
    }
    if (highest && highest->invoiceNumber >= *counter) {
      findings.add(IntegrityKind::kInvoiceCounterBehind,
                   "BRANCH.dat: the invoice counter holds " + std::to_string(*counter) + ", but " +
                       LoanPlace(highest->record, highest->invoice, highest->account) +
                       " already has invoice " + std::to_string(highest->invoiceNumber) +
                       "; the next loan would take an invoice number that is already used.");
    }
  }

  if (const auto counter = NumberIn(snapshot, branch.receiptCounter)) {
    const LoanFacts* highest = nullptr;
    for (const LoanFacts& loan : snapshot.loans) {
      if (loan.receiptValid && (!highest || loan.receiptNumber > highest->receiptNumber)) {
        highest = &loan;
      }
    }
    if (highest && highest->receiptNumber > *counter) {
      findings.add(IntegrityKind::kReceiptCounterBehind,
                   "BRANCH.dat: the receipt counter holds " + std::to_string(*counter) + ", but " +
                       LoanPlace(highest->record, highest->invoice, highest->account) +
                       " already carries receipt " + std::to_string(highest->receiptNumber) +
                       "; the next payment would take a receipt number that is already used.");
    }
  }

  if (!snapshot.accountFile.present() || !NumberIn(snapshot, branch.accountCounter) ||
      !NumberIn(snapshot, branch.branchNumber, 3)) {
    return;
  }
  // A stored account number keeps 9 characters.
  const std::string next = NextAccountNumber(branch).substr(0, 9);
  for (const ClientFacts& client : snapshot.clients) {
    if (client.account != next) continue;
    findings.add(IntegrityKind::kAccountCounterTaken,
                 "BRANCH.dat: the next account number, " + next + ", is already held by " +
                     ClientPlace(client.slot, client.account) +
                     "; the next new client would be given a number that is already in use.");
    return;
  }
}

void CheckUniqueNumbers(const Snapshot& snapshot, FindingList& findings) {
  if (snapshot.accountFile.present()) {
    const auto& clients = snapshot.clients;
    for (const auto& run : SharedKeys(clients.size(), [&](std::size_t i) -> const std::string& {
           return clients[i].account;
         })) {
      std::vector<std::size_t> slots;
      for (const std::size_t i : run) slots.push_back(clients[i].slot);
      findings.add(IntegrityKind::kDuplicateAccount,
                   "ACCFLE.dat: account number " + Named(clients[run.front()].account) +
                       " is held by " + NumberList("slots", slots) +
                       "; the program cannot tell these clients' loans apart.");
    }
  }

  if (!snapshot.loanFile.present()) return;
  const auto& loans = snapshot.loans;
  for (const auto& run : SharedKeys(
           loans.size(), [&](std::size_t i) -> const std::string& { return loans[i].invoice; })) {
    const std::string invoice = Named(loans[run.front()].invoice);
    // The run again by account, each account's records in file order.
    std::vector<std::vector<std::size_t>> byAccount;
    for (const std::size_t i : run) {
      auto same = std::find_if(byAccount.begin(), byAccount.end(), [&](const auto& records) {
        return loans[records.front()].account == loans[i].account;
      });
      if (same == byAccount.end()) {
        byAccount.push_back({loans[i].record});
      } else {
        same->push_back(loans[i].record);
      }
    }
    for (const auto& records : byAccount) {
      if (records.size() < 2) continue;
      findings.add(IntegrityKind::kDuplicateInvoiceOneClient,
                   "TRNSFL.dat: invoice " + invoice + " appears in " +
                       NumberList("records", records) + ", all for account " +
                       Named(loans[records.front()].account) +
                       "; a payment on the later loan is written into the first one.");
    }
    if (byAccount.size() < 2) continue;
    std::string accounts;
    for (std::size_t a = 0; a < byAccount.size(); ++a) {
      accounts += a == 0 ? "" : a + 1 == byAccount.size() ? " and " : ", ";
      accounts += "account " + Named(loans[byAccount[a].front()].account) + " (" +
                  NumberList(byAccount[a].size() == 1 ? "record" : "records", byAccount[a]) + ")";
    }
    findings.add(IntegrityKind::kDuplicateInvoiceTwoClients,
                 "TRNSFL.dat: invoice " + invoice + " is used for more than one client: " +
                     accounts + "; every invoice number must be used once.");
  }
}

void CheckLoanClients(const Snapshot& snapshot, FindingList& findings) {
  if (!snapshot.accountFile.present()) return;
  std::unordered_set<std::string_view> accounts;
  for (const ClientFacts& client : snapshot.clients) accounts.insert(client.account);
  for (const LoanFacts& loan : snapshot.loans) {
    if (!loan.accountValid || accounts.count(loan.account) != 0) continue;
    findings.add(IntegrityKind::kLoanUnknownAccount,
                 LoanPlace(loan.record, loan.invoice, loan.account) +
                     " is lent to an account that no client in ACCFLE.dat holds; no payment "
                     "can be taken on it.");
  }
}

void CheckActiveLoans(const Snapshot& snapshot, FindingList& findings) {
  // Without the loans, whether anybody owes anything is not known.
  if (snapshot.loanFile.state == FileInfo::State::kUnreadable) return;
  const auto latest = LatestLoans(snapshot);

  if (snapshot.accountFile.present()) {
    for (const ClientFacts& client : snapshot.clients) {
      if (client.activeLoan > 1) continue;  // reported with the slot's fields
      const std::string where = ClientPlace(client.slot, client.account);
      const auto found = client.account.empty() ? latest.end() : latest.find(client.account);
      const LoanFacts* loan = found == latest.end() ? nullptr : &snapshot.loans[found->second];
      if (client.activeLoan == 1 && !loan) {
        findings.add(IntegrityKind::kFlagButNoLoan,
                     where +
                         " is marked as owing on a loan, but TRNSFL.dat holds no loan for "
                         "it; nothing can clear the mark, so the client can never borrow "
                         "again.");
      } else if (client.activeLoan == 1 && loan->settled) {
        findings.add(IntegrityKind::kFlagButSettled,
                     where + " is marked as owing on a loan, but its latest loan (" +
                         LoanNamed(*loan) + ") is settled; the client cannot be given a new loan.");
      } else if (client.activeLoan == 0 && loan && !loan->settled) {
        findings.add(IntegrityKind::kDebtWithoutFlag,
                     where + " is not marked as owing, but its latest loan (" + LoanNamed(*loan) +
                         ") still owes " + AmountText(loan->balance) +
                         "; payments on it are refused and a second loan could be issued.");
      }
    }
  }

  for (const LoanFacts& loan : snapshot.loans) {
    if (loan.settled || loan.account.empty()) continue;
    const LoanFacts& last = snapshot.loans[latest.at(loan.account)];
    if (&last == &loan) continue;
    findings.add(IntegrityKind::kUnsettledNotLatest,
                 LoanPlace(loan.record, loan.invoice, loan.account) + " still owes " +
                     AmountText(loan.balance) + " but is not the client's latest loan (that is " +
                     LoanNamed(last) + "); payments only ever reach the latest loan.");
  }
}

void CheckShift(const Snapshot& snapshot, FindingList& findings) {
  if (!snapshot.branchFile.present() || !snapshot.stockFile.present()) return;
  if (!Snapshot::holds(snapshot.branchBytes, offsetof(BranchRecord, shiftInProgress), 1) ||
      !Snapshot::holds(snapshot.stockBytes, offsetof(StockRecord, paymentsThisShift), 3)) {
    return;
  }
  const StockRecord& stock = snapshot.stock;
  if (snapshot.branch.shiftInProgress != 0 ||
      stock.paymentsThisShift + stock.newAccountsThisShift + stock.invoicesThisShift == 0) {
    return;
  }
  findings.add(IntegrityKind::kShiftCountsWithoutShift,
               "BRANCH.dat says no shift is in progress, yet STOCKF.dat still counts " +
                   Counted(stock.paymentsThisShift, "payment", "payments") + ", " +
                   Counted(stock.newAccountsThisShift, "new client", "new clients") + " and " +
                   Counted(stock.invoicesThisShift, "invoice", "invoices") +
                   " for a shift: the last shift end did not reach STOCKF.dat.");
}

}  // namespace credora::integrity
