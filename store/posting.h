// A posting: the changes one task makes to the data files, made all together or not at all.
//
//   Posting posting;                 // the data lock, and a cut-off posting finished first
//   if (!posting.ready()) ...        // it could not be: nothing may be posted
//   posting.storeBranch(branch);     // the changes, in the order they are to be made
//   posting.appendLog(message);
//   if (!posting.commit()) ...       // failed: the files and the records are as before
//
// commit writes the journal of every change and what it replaces (store/journal.h) and makes
// it durable, makes the changes in the order given, each flushed, and removes the journal.
// Only then do the branch and stock records in memory take their new values.
//
// When a change fails (a full disk, an I/O error), the posting fails: the journal is marked
// for roll-back, the changes made so far are taken back, last first, and the journal is
// removed, so the files are exactly as before and the caller tells the user. If even taking
// back fails, the marked journal stays; the next posting, or the next start of the program,
// finishes taking it back before anything else (store/recovery.h). Should the mark itself
// not be written, the changes are taken back all the same; only when that fails too does the
// unmarked journal stay. The next posting of the same run then marks it before anything else
// and takes it back, since the user was told it failed; a new start cannot know that, and
// finishes it instead.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "store/data_lock.h"
#include "store/event_log.h"
#include "store/journal.h"
#include "store/records.h"

namespace credora {

class Posting {
 public:
  // Takes the data lock, waiting while another process holds it. A journal left by a posting
  // that was cut off is finished first and the branch and stock records read again; if that
  // fails, or if it changed the records this posting was planned on, the posting is not ready.
  Posting();
  Posting(const Posting&) = delete;
  Posting& operator=(const Posting&) = delete;

  bool ready() const { return ready_; }

  // The changes, in the order they are made. Each reads what it replaces at once; a file that
  // cannot be read (a folder in its place, say) makes commit fail before anything is written.
  void storeBranch(const BranchRecord& record);
  void storeStock(const StockRecord& record);
  // After the last whole record (a torn tail is written over), with the line end set.
  void appendLoan(const LoanRecord& record);
  void rewriteLoan(long long offset, const LoanRecord& record);
  void storeSlot(std::size_t index, const AccountRecord& record);
  // The line with today's date and time; the stamp is what the line will hold.
  LogStamp appendLog(std::string_view message);

  // True when every change is on disk. False when the posting failed; see above.
  bool commit();

 private:
  void add(DataFile file, long long offset, std::string after, bool whole);

  std::optional<DataLock> lock_;
  bool ready_ = false;
  bool unreadable_ = false;
  std::vector<FileChange> changes_;
  std::optional<BranchRecord> branch_;
  std::optional<StockRecord> stock_;
};

}  // namespace credora
