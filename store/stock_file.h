// The one stock (cash float) record, in memory for the whole run and stored whole in STOCKF.dat.
#pragma once

#include "store/records.h"

namespace credora {

StockRecord& Stock();
bool StockLoaded();
void ClearStock();

void ReadStock();   // as ReadBranch, 32 bytes
bool WriteStock();  // as WriteBranch

// As CommitBranch: the record changes only together with its file.
inline bool CommitStock(const StockRecord& edited) {
  const StockRecord before = Stock();
  Stock() = edited;
  if (WriteStock()) return true;
  Stock() = before;
  return false;
}

}  // namespace credora
