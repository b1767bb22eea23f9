// The one stock (cash float) record, in memory for the whole run and stored whole in STOCKF.dat.
#pragma once

#include "store/records.h"

namespace credora {

StockRecord& Stock();
bool StockLoaded();
void ClearStock();

void ReadStock();   // as ReadBranch, 32 bytes
bool WriteStock();  // as WriteBranch

void AdoptStock(const StockRecord& record);  // as AdoptBranch

// As CommitBranch: the record changes only together with its file.
bool CommitStock(const StockRecord& edited);

}  // namespace credora
