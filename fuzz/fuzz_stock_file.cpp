// Any bytes as STOCKF.dat: read, then every field shown as stock control and the cash-up show it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "convert/amount.h"
#include "convert/text.h"
#include "fuzz/fuzz_support.h"
#include "store/stock_file.h"

using namespace credora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::UsePrivateDirectory();
  fuzz_support::WriteDataFile(kStockFile, data, size);
  std::memset(&Stock(), 0xA5, sizeof(StockRecord));
  ReadStock();
  if (!StockLoaded()) std::abort();
  const auto* record = reinterpret_cast<const std::uint8_t*>(&Stock());
  const std::size_t n = size < sizeof(StockRecord) ? size : sizeof(StockRecord);
  if (std::memcmp(record, data, n) != 0) std::abort();
  for (std::size_t i = n; i < sizeof(StockRecord); ++i) {
    if (record[i] != 0xA5) std::abort();
  }

  StockRecord& s = Stock();
  std::size_t sum = 0;
  const Amount onHand = LoadAmount(s.unitsOnHand);
  const Amount opening = LoadAmount(s.openingStock);
  sum += FormatAmount(onHand).size() + FormatAmount(opening).size();
  sum += FormatAmount(onHand - opening).size();
  ClassifyAmount(onHand - opening);
  CompareAmounts(onHand, opening);
  for (std::uint8_t count : {s.paymentsThisShift, s.newAccountsThisShift, s.invoicesThisShift}) {
    sum += FormatLong(count).size();
  }
  if (!WriteStock()) std::abort();
  return sum == 0 ? 0 : 0;
}
