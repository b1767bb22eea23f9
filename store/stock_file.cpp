#include "store/stock_file.h"

#include <cstring>

#include "store/data_dir.h"
#include "store/reset_hooks.h"
#include "store/whole_record_file.h"

namespace credora {
namespace {

StockRecord stock_record{};
bool stock_loaded = false;

}  // namespace

StockRecord& Stock() {
  return stock_record;
}
bool StockLoaded() {
  return stock_loaded;
}
void ClearStock() {
  std::memset(&stock_record, 0, sizeof stock_record);
}

void ReadStock() {
  stock_loaded = whole_record::Read(kStockFile, &stock_record, sizeof stock_record);
}

bool WriteStock() {
  const bool written = whole_record::Write(kStockFile, &stock_record, sizeof stock_record);
  stock_loaded = true;  // the record in memory is the one that counts, even when unsaved
  return written;
}

namespace reset_hooks {
void ResetStockState() {
  ClearStock();
  stock_loaded = false;
}
}  // namespace reset_hooks

}  // namespace credora
