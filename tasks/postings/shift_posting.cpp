#include "tasks/postings/shift_posting.h"

#include <cstring>
#include <string>

#include "convert/text.h"
#include "resources/messages.h"
#include "store/branch_file.h"
#include "store/posting.h"
#include "store/stock_file.h"

namespace credora {

PostingResult StartShift(bool consented, std::string_view name) {
  if (!consented || name.empty()) return PostingResult::Refused(resources::kIncompleteFields);
  Posting posting;
  if (!posting.ready()) return PostingResult::Failed();
  // The name goes into a copy: a refused start leaves the last representative as it was.
  BranchRecord edited = Branch();
  SetFieldText(edited.shiftConsultant, name);
  edited.shiftInProgress = 1;
  posting.storeBranch(edited);
  posting.appendLog(name);
  return posting.commit() ? PostingResult::Done() : PostingResult::Failed();
}

PostingResult EndShift(const CashUpReport& report) {
  const std::string consultant(FieldText(Branch().shiftConsultant));
  const StockRecord stockBefore = Stock();
  const CashUpFigures figures = CashUpFiguresOf(Stock());
  Stock().openingStock = Stock().unitsOnHand;
  // The report comes after the opening stock has moved and before the counts are reset.
  if (report) report(figures);

  const StockRecord moved = Stock();
  StockRecord stock = moved;
  stock.paymentsThisShift = 0;
  stock.newAccountsThisShift = 0;
  stock.invoicesThisShift = 0;
  BranchRecord branch = Branch();
  branch.shiftInProgress = 0;
  Posting posting;
  if (posting.ready()) {
    posting.storeBranch(branch);
    posting.storeStock(stock);
    posting.appendLog(consultant);
    if (posting.commit()) return PostingResult::Done();
  }
  // The shift must not look ended in memory while the files have it running. (A posting that
  // was not ready may have read the records from the files again; those stand.)
  if (std::memcmp(&Stock(), &moved, sizeof moved) == 0) Stock() = stockBefore;
  return PostingResult::Failed();
}

}  // namespace credora
