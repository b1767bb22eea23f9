#include "store/stock_file.h"

#include "store/data_dir.h"
#include "store/reset_hooks.h"
#include "store/whole_record_file.h"

namespace credora {
namespace {

constinit whole_record::Stored<StockRecord> stock(kStockFile);

}  // namespace

StockRecord& Stock() {
  return stock.record();
}
bool StockLoaded() {
  return stock.loaded();
}
void ClearStock() {
  stock.clear();
}
void ReadStock() {
  stock.read();
}
bool WriteStock() {
  return stock.write();
}
void AdoptStock(const StockRecord& record) {
  stock.adopt(record);
}
bool CommitStock(const StockRecord& edited) {
  return stock.commit(edited);
}

namespace reset_hooks {
void ResetStockState() {
  stock.reset();
}
}  // namespace reset_hooks

}  // namespace credora
