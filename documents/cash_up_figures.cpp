#include "documents/cash_up_figures.h"

#include "convert/text.h"

namespace credora {

CashUpFigures CashUpFiguresOf(const StockRecord& stock) {
  const Amount onHand = LoadAmount(stock.unitsOnHand);
  const Amount opening = LoadAmount(stock.openingStock);
  CashUpFigures figures;
  figures.endingStock = FormatAmount(onHand);
  figures.startingStock = FormatAmount(opening);
  figures.payments = FormatLong(stock.paymentsThisShift);
  figures.newAccounts = FormatLong(stock.newAccountsThisShift);
  figures.invoices = FormatLong(stock.invoicesThisShift);
  // Positive when the float went down: more lent out than paid in.
  figures.movement = FormatAmount(opening - onHand);
  return figures;
}

}  // namespace credora
