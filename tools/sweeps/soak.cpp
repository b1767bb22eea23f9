// The soak: a long run of random postings through the posting module, as a busy branch would
// make them through its dialogs (new clients, re-submitted clients, loans, part and settling
// payments, stock booked in and out, shifts started and ended, the branch settings applied),
// each with what its dialog would read and show, and the integrity check of the whole folder
// after each. The clock moves on 29 seconds per operation. No fault is injected, so every
// posting must be done or refused by its own rules; a failure, or any finding of the check, is
// a violation.
//
// The random numbers come from a 64-bit Mersenne twister with the seed given, reduced by `%`,
// so a seed gives the same run on every machine.
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "convert/amount.h"
#include "convert/clock.h"
#include "convert/text.h"
#include "store/account_file.h"
#include "store/branch_file.h"
#include "store/data_dir.h"
#include "store/integrity_check.h"
#include "store/loan_file.h"
#include "store/stock_file.h"
#include "tasks/account_dialog_rules.h"
#include "tasks/loan_math.h"
#include "tasks/postings/branch_posting.h"
#include "tasks/postings/client_posting.h"
#include "tasks/postings/loan_posting.h"
#include "tasks/postings/payment_posting.h"
#include "tasks/postings/shift_posting.h"
#include "tasks/postings/stock_posting.h"
#include "tools/sweeps/sweep_support.h"
#include "tools/sweeps/sweeps.h"

namespace credora::sweeps {
namespace {

using Clock = std::chrono::steady_clock;

enum class Kind {
  kNewClient,
  // The order of these kinds must match kKindNames, because RunSoak indexes both the names and its
  // tallies by static_cast<std::size_t>(kind).
  kResubmit,
  kLoan,
  kPartPayment,
  kSettlingPayment,
  kStockIn,
  kStockOut,
  kShiftStart,
  kShiftEnd,
  kBranchApply,
};
constexpr const char* kKindNames[] = {
    "new client", "re-submitted client", "loan",        "part payment", "settling payment",
    "stock in",   "stock out",           "shift start", "shift end",    "branch apply"};
// Sizes the tally array in RunSoak, which holds one Tally per kind.
constexpr std::size_t kKinds = std::size(kKindNames);

// Out of 1000 draws, while a shift is in progress.
struct Weight {
  Kind kind;
  unsigned weight;
};
// The nine weights add up to 1000, so a draw from 0 to 999 always falls in one band. kShiftStart
// has no weight because it is drawn only when no shift is in progress.
constexpr Weight kWeights[] = {
    {Kind::kNewClient, 150},   {Kind::kResubmit, 60},         {Kind::kLoan, 260},
    {Kind::kPartPayment, 250}, {Kind::kSettlingPayment, 120}, {Kind::kStockIn, 60},
    {Kind::kStockOut, 40},     {Kind::kShiftEnd, 50},         {Kind::kBranchApply, 10},
};

// In RunSoak each operation lands in exactly one of the four counts, tested in the order skipped,
// done, refused, failed. Only failed counts as a violation.
struct Tally {
  std::size_t done = 0;
  std::size_t refused = 0;
  std::size_t failed = 0;
  std::size_t skipped = 0;  // the dialog would not have let it be posted (no client to pay...)
};

// A calendar clock that moves on by whole seconds.
class MovingClock {
 public:
  // Starts at eight in the morning of a fixed calendar day, held as whole seconds on the system
  // clock.
  MovingClock()
      : at_(std::chrono::sys_days{std::chrono::year{2006} / 10 / 6} + std::chrono::hours(8)) {}
  void advance(std::chrono::seconds by) { at_ += by; }
  // Floors the instant to whole days for the date, and takes the remainder as the time of day. For
  // example, three advances of 29 seconds from the start give hours 8, minutes 1 and seconds 27.
  LocalDateTime now() const {
    const auto day = std::chrono::floor<std::chrono::days>(at_);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{at_ - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
  }

 private:
  std::chrono::sys_seconds at_;
};

// Holds the random generator, the serial behind the made-up ID numbers and, per client slot, the
// latest loan record. Each operation reads the live store through Accounts(), Branch() and Stock()
// before it posts.
class Soak {
 public:
  // Starts from the files as they are, with the client file mapped.
  explicit Soak(std::uint64_t seed);

  Kind draw();
  PostingResult post(Kind kind, bool& skipped);

 private:
  // The bound must not be zero, because % by zero is undefined. Every caller passes a constant, or
  // a count already checked to be above zero.
  std::uint64_t below(std::uint64_t bound) { return random_() % bound; }
  std::optional<std::size_t> client(bool owing);
  std::vector<std::string> textsOf(const AccountRecord& record) const;
  std::string nextIdNumber();

  PostingResult newClient();
  PostingResult resubmit();
  PostingResult loan(bool& skipped);
  PostingResult payment(bool settling, bool& skipped);
  PostingResult stock(StockDirection direction);
  PostingResult applyBranch();

  std::mt19937_64 random_;
  std::uint64_t idSerial_ = 0;
  // Filled from the loan file at construction and replaced after each done loan or payment. A
  // payment is offered only for a slot with an entry here.
  std::map<std::size_t, LoanRecord> latestLoan_;  // by slot: what the payment dialog shows
};

// Maps each used slot's account number to its slot, then reads the loans. A later loan for the
// same account overwrites an earlier one, so the last one read per client is kept. Loans whose
// account number has no used slot are dropped.
Soak::Soak(std::uint64_t seed) : random_(seed) {
  std::map<std::string, std::size_t> slots;
  const AccountFile& accounts = Accounts();
  for (std::size_t slot = 0; slot < accounts.usedCount(); ++slot) {
    slots[std::string(FieldText(accounts.slot(slot).accountNumber))] = slot;
  }
  ReadAllLoans([&](const LoanRecord& loan) {
    const auto found = slots.find(std::string(FieldText(loan.accountNumber)));
    if (found != slots.end()) latestLoan_[found->second] = loan;
    return true;
  });
}

// With no shift in progress, the only offer is a shift start. Otherwise pick is walked down the
// weight bands. For example, pick 420 passes new client (150, leaving 270) and re-submitted client
// (60, leaving 210), and because 210 is below 260 it gives a loan.
Kind Soak::draw() {
  if (Branch().shiftInProgress == 0) return Kind::kShiftStart;
  unsigned pick = static_cast<unsigned>(below(1000));
  for (const Weight& w : kWeights) {
    if (pick < w.weight) return w.kind;
    pick -= w.weight;
  }
  // Reached only if the weights summed to less than 1000.
  return Kind::kStockIn;
}

// Tries eight random slots among the used ones, and the same slot may come up more than once.
// Returns the first slot whose active-loan flag is 1 when owing is true, or is not 1 when owing is
// false. Returns nothing when there are no clients or when no try matches.
std::optional<std::size_t> Soak::client(bool owing) {
  const AccountFile& accounts = Accounts();
  const std::size_t used = accounts.usedCount();
  if (used == 0) return std::nullopt;
  // A few tries at random, as a user finds a client by number.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::size_t slot = below(used);
    if ((accounts.slot(slot).activeLoan == 1) == owing) return slot;
  }
  return std::nullopt;
}

// Renders the record as one text per AccountBoxes() entry, in that order, which is the form
// SubmitClient is given.
std::vector<std::string> Soak::textsOf(const AccountRecord& record) const {
  std::vector<std::string> texts;
  for (const AccountBox& box : AccountBoxes()) texts.emplace_back(FieldOf(record, box));
  return texts;
}

// Thirteen digits whose last is the Luhn check digit, none used before in this run.
std::string Soak::nextIdNumber() {
  // Serial 1 gives 10, padded to thirteen characters by PadWithZeros. The first character is then
  // set to '8', and the last is tried from '0' to '9' until IdNumberPasses accepts it. Distinct
  // serials keep the digits in between apart.
  std::string id = PadWithZeros(std::to_string(++idSerial_ * 10), 13);  // the check digit last
  id[0] = '8';
  for (char check = '0'; check <= '9'; ++check) {
    id[12] = check;
    if (IdNumberPasses(id)) break;  // exactly one check digit passes
  }
  return id;
}

PostingResult Soak::newClient() {
  AccountFile& accounts = Accounts();
  // A full mapping is grown as the next opening of a client dialog grows it.
  if (accounts.endSlot() >= accounts.slotCount()) {
    // A failed reopen makes the operation a failure, and so a violation, rather than a refusal.
    if (accounts.open() != AccountOpen::Ok) return PostingResult::Failed();
    accounts.scan();
  }
  // Value-initialised, so every field not set below stays empty. The account number is the
  // branch's next one; the ID comes from nextIdNumber and the telephone has a random seven-digit
  // tail.
  AccountRecord client{};
  SetFieldText(client.accountNumber, NextAccountNumber(Branch()));
  SetFieldText(client.surname, "SOAK");
  SetFieldText(client.clientName, "CLIENT");
  SetFieldText(client.address1, "1 LONG STREET");
  SetFieldText(client.suburb, "CENTRAL");
  SetFieldText(client.city, "DURBAN");
  SetFieldText(client.idNumber, nextIdNumber());
  SetFieldText(client.telephone, "031" + PadWithZeros(std::to_string(below(10000000)), 7));
  SetFieldText(client.bank, "FIRST BANK");
  SetFieldText(client.cardNumber, "12345");
  SetFieldText(client.kin1, "ZANELE");
  SetFieldText(client.kin1Telephone, "0315550101");
  // Submitted at endSlot(), the same slot the mapping test above compared with slotCount().
  const PostingResult result = SubmitClient(accounts.endSlot(), textsOf(client));
  accounts.scan();  // as the dialog's next opening counts the clients
  return result;
}

PostingResult Soak::resubmit() {
  // Half the time an owing client is sought, and half the time one without a loan. Finding none is
  // returned as a refusal without setting skipped, so it is tallied as refused by its rules.
  const std::optional<std::size_t> slot = client(below(2) == 0);
  if (!slot) return PostingResult::Refused("no client");
  AccountRecord edited = Accounts().slot(*slot);
  // Only the second address line changes, to a random flat number. The slot is made the current
  // account before the submit.
  SetFieldText(edited.address2, "FLAT " + std::to_string(below(100)));
  Accounts().setCurrentAccount(*slot);
  return SubmitClient(*slot, textsOf(edited));
}

PostingResult Soak::loan(bool& skipped) {
  // Needs a client without an active loan. The amount is 100 to 1499, and the rate is the branch's
  // fixed loan rate plus 0 to 15 in Amount units.
  const std::optional<std::size_t> slot = client(false);
  if (!slot) {
    skipped = true;
    return PostingResult::Refused("no client without a loan");
  }
  const AccountRecord& client = Accounts().slot(*slot);
  const std::string amount = std::to_string(100 + below(1400));
  const Amount minimumRate = LoadAmount(Branch().fixedLoanRate);
  const std::string rate = FormatAmount(minimumRate + static_cast<Amount>(below(16)));
  const TotalOwed owed = ComputeTotalOwed(amount, rate, minimumRate);
  const LocalDateTime now = Now();
  const std::string today = DateStampOf(now, DatePicture::YearMonthDay);
  const int months = 1 + static_cast<int>(below(12));
  // The end date is the 15th of a month one to twelve months on. For example, from month 11 with
  // months 3, endMonth is (10 + 3) % 12 + 1 = 2, and endYear is one more because (10 + 3) / 12 is
  // 1.
  const int endMonth = (now.month - 1 + months) % 12 + 1;
  const int endYear = now.year + (now.month - 1 + months) / 12;
  const std::string end = DateStampOf({endYear, endMonth, 15}, DatePicture::YearMonthDay);
  const LoanTerm term = ComputeTerm(today, end);
  // Whether the client may borrow is passed as "a used slot with no active loan", and the units of
  // stock on hand are passed as well. When the result is not ready, the operation is counted as a
  // skip.
  const Installment installment =
      ComputeInstallment(owed.valid, term.valid, IsUsed(client) && client.activeLoan == 0, amount,
                         owed.totalText, term.months, LoadAmount(Stock().unitsOnHand));
  if (!installment.ready) {  // the dialog offers no invoice: too little stock, say
    skipped = true;
    return PostingResult::Refused("not ready");
  }
  const LoanPosted posted =
      PostLoan({*slot, std::string(FieldText(client.accountNumber)), amount, rate, owed.totalText,
                installment.text, term.months, today, end, term.firstDueDate});
  // Only a done loan replaces the slot's latest loan, so a refused or failed loan leaves what
  // payments read unchanged.
  if (posted.result.done()) latestLoan_[*slot] = posted.loan;
  return posted.result;
}

PostingResult Soak::payment(bool settling, bool& skipped) {
  // Needs an owing client for whom a loan is known. The minimum offered is that loan's installment
  // and the maximum is its balance.
  const std::optional<std::size_t> slot = client(true);
  if (!slot || !latestLoan_.contains(*slot)) {
    skipped = true;
    return PostingResult::Refused("no client owing");
  }
  const LoanRecord& latest = latestLoan_[*slot];
  const std::string minimum = FormatAmount(LoadAmount(latest.installment));
  const std::string maximum = FormatAmount(LoadAmount(latest.balance));
  // A part payment is the minimum due; where that is above the balance (a one-month loan whose
  // installment was rounded up), the user can only pay the balance.
  const bool minimumFits = LoadAmount(latest.installment) <= LoadAmount(latest.balance);
  // A settling payment, or a part payment whose installment is above the balance, pays the
  // balance; any other payment pays the installment.
  const std::string paid = settling || !minimumFits ? maximum : minimum;
  const PaymentPosted posted =
      PostPayment({*slot, minimum, maximum, paid, std::string(FieldText(latest.invoiceNumber)),
                   FormatLong(MonthsLeft(latest)), std::string(FieldText(latest.dueDate))});
  // A done payment stores the loan PostPayment returns, and the next payment on this slot reads
  // its installment and balance from that record.
  if (posted.result.done()) latestLoan_[*slot] = posted.loan;
  return posted.result;
}

PostingResult Soak::stock(StockDirection direction) {
  // Stock in books 1 to 5000 units. Stock out books 1 to a quarter of the units on hand plus one:
  // 10 on hand gives 1 to 3, and 0 on hand still tries one unit. The confirmation callback always
  // agrees.
  const long double onHand = LoadAmount(Stock().unitsOnHand);
  const std::uint64_t most =
      direction == StockDirection::kIn ? 5000 : static_cast<std::uint64_t>(onHand / 4) + 1;
  const std::string units = std::to_string(1 + below(most));
  return BookStock({direction, units, "SOAK"}, [](const std::string&) { return true; });
}

PostingResult Soak::applyBranch() {
  const BranchRecord& branch = Branch();
  const auto text = [](std::string_view field) { return std::string(field); };
  // Every branch field is sent back as it stands except the company name, which gets a random
  // suffix from 0 to 99.
  const std::vector<BranchText> texts = {
      {Field<&BranchRecord::accountCounter>(), text(FieldText(branch.accountCounter))},
      {Field<&BranchRecord::invoiceCounter>(), text(FieldText(branch.invoiceCounter))},
      {Field<&BranchRecord::receiptCounter>(), text(FieldText(branch.receiptCounter))},
      {Field<&BranchRecord::branchNumber>(), text(FieldText(branch.branchNumber))},
      {Field<&BranchRecord::companyName>(), "CREDORA LOANS " + std::to_string(below(100))},
      {Field<&BranchRecord::address1>(), text(FieldText(branch.address1))},
      {Field<&BranchRecord::address2>(), text(FieldText(branch.address2))},
      {Field<&BranchRecord::address3>(), text(FieldText(branch.address3))},
      {Field<&BranchRecord::telephone>(), text(FieldText(branch.telephone))},
      {Field<&BranchRecord::facsimile>(), text(FieldText(branch.facsimile))},
      {Field<&BranchRecord::companyNumber>(), text(FieldText(branch.companyNumber))},
      {Field<&BranchRecord::vatNumber>(), text(FieldText(branch.vatNumber))},
      {Field<&BranchRecord::shiftConsultant>(), text(FieldText(branch.shiftConsultant))},
  };
  return ApplyBranch("25", texts);
}

PostingResult Soak::post(Kind kind, bool& skipped) {
  // Only loans and payments can set skipped. A shift starts under one of three consultant names
  // drawn at random, and ends with an empty argument.
  switch (kind) {
    case Kind::kNewClient:
      return newClient();
    case Kind::kResubmit:
      return resubmit();
    case Kind::kLoan:
      return loan(skipped);
    case Kind::kPartPayment:
      return payment(false, skipped);
    case Kind::kSettlingPayment:
      return payment(true, skipped);
    case Kind::kStockIn:
      return stock(StockDirection::kIn);
    case Kind::kStockOut:
      return stock(StockDirection::kOut);
    case Kind::kShiftStart: {
      static constexpr const char* kNames[] = {"M JONES", "A SMITH", "T NKOSI"};
      return StartShift(true, kNames[below(3)]);
    }
    case Kind::kShiftEnd:
      return EndShift({});
    case Kind::kBranchApply:
      return applyBranch();
  }
  // Reached only for a value outside the listed enumerators.
  return PostingResult::Failed();
}

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

}  // namespace

std::size_t RunSoak(const SweepOptions& options) {
  SweepFolder folder(options.folder);
  // The folder is filled and loaded before Soak is built, because Soak's constructor reads the
  // clients and loans from the loaded store.
  if (!folder.made() || !StartScenario(folder)) {
    std::printf("soak: no folder could be made under %s\n", options.folder.c_str());
    return 1;
  }
  MovingClock clock;
  // Replaces the fixed clock the SweepFolder constructor set, so each posting sees the moving
  // time.
  SetClock([&clock] { return clock.now(); });
  std::printf(
      "## Soak: %zu random operations, seed %llu, in %s; the integrity check after %s\n\n",
      options.operations, static_cast<unsigned long long>(options.seed), folder.path().c_str(),
      options.checkEveryAfter == 0
          ? "every operation"
          : ("each of the first " + std::to_string(options.checkFirst) + " operations and every " +
             std::to_string(options.checkEveryAfter) + "th later")
                .c_str());
  Soak soak(options.seed);
  Tally tallies[kKinds];
  std::size_t checks = 0;
  std::size_t violations = 0;
  Clock::duration posting{};
  Clock::duration checking{};
  const Clock::time_point began = Clock::now();
  // Each operation first moves the clock on 29 seconds, then draws and posts. Only the post call
  // is added to posting.
  for (std::size_t i = 1; i <= options.operations; ++i) {
    clock.advance(std::chrono::seconds(29));
    const Kind kind = soak.draw();
    bool skipped = false;
    const Clock::time_point postStart = Clock::now();
    const PostingResult result = soak.post(kind, skipped);
    posting += Clock::now() - postStart;
    Tally& tally = tallies[static_cast<std::size_t>(kind)];
    // A skip is tallied before the result is looked at, because a skipped operation also returns a
    // refusal.
    if (skipped) {
      ++tally.skipped;
    } else if (result.done()) {
      ++tally.done;
    } else if (result.outcome == PostingResult::Outcome::kRefused) {
      ++tally.refused;
    } else {
      ++tally.failed;
      ++violations;
      std::printf("  operation %zu (%s) failed: %s\n", i,
                  kKindNames[static_cast<std::size_t>(kind)], result.message);
    }
    if (i % 10000 == 0) {
      std::fprintf(stderr, "soak: %zu operations, %.0f s so far\n", i,
                   Seconds(Clock::now() - began));
    }
    // With checkEveryAfter 0, every operation is checked. Otherwise, with first 100 and every
    // 1000, say, operations 1 to 100, each multiple of 1000 and the last one are checked.
    const bool check = options.checkEveryAfter == 0 || i <= options.checkFirst ||
                       i % options.checkEveryAfter == 0 || i == options.operations;
    if (!check) continue;
    const Clock::time_point checkStart = Clock::now();
    const std::vector<IntegrityFinding> findings = CheckIntegrity(folder.path());
    checking += Clock::now() - checkStart;
    ++checks;
    if (!findings.empty()) {
      ++violations;
      std::printf("  after operation %zu (%s), %zu findings, the first: %s\n", i,
                  kKindNames[static_cast<std::size_t>(kind)], findings.size(),
                  findings.front().text.c_str());
      // The loop stops once violations exceed 20. This is tested only after a check with findings,
      // so failed postings alone never stop it.
      if (violations > 20) {
        std::printf("  stopped after 20 violations\n");
        break;
      }
    }
  }
  const Clock::duration total = Clock::now() - began;
  Table table({"operation", "done", "refused by its rules", "failed", "not offered by the dialog"});
  std::size_t done = 0;
  for (std::size_t k = 0; k < kKinds; ++k) {
    const Tally& t = tallies[k];
    done += t.done;
    table.add(
        {kKindNames[k], Figure(t.done), Figure(t.refused), Figure(t.failed), Figure(t.skipped)});
  }
  table.print();
  const FolderState end = folder.read();
  // end.at throws if the name is missing from the folder read; a name held with no bytes counts as
  // size 0.
  const auto size = [&end](const char* name) { return end.at(name).value_or("").size(); };
  // The number of loans is the loan file's size divided by sizeof(LoanRecord).
  std::printf(
      "\nfiles at the end: %zu clients in ACCFLE.dat (%zu bytes), %zu loans, %zu log bytes\n",
      Accounts().usedCount(), size(kAccountFile), size(kLoanFile) / sizeof(LoanRecord),
      size(kLogFile));
  std::printf(
      "soak: %zu operations, %zu postings done, %zu integrity checks, %zu violations; "
      "%.0f postings per second while posting (%.1f s), %.1f s checking, %.1f s in all\n\n",
      options.operations, done, checks, violations, static_cast<double>(done) / Seconds(posting),
      Seconds(posting), Seconds(checking), Seconds(total));
  // Failures and check findings both count here; main exits 0 only when this is zero.
  return violations;
}

}  // namespace credora::sweeps
