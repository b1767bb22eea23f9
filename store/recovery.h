// Recovery of the data files after the program was cut off (a crash, a kill, a power cut), run
// at start before any record is read, and by a posting that finds a journal left over.
//
// - A complete journal is finished: a standing posting is rolled forward (every change made
//   again), a posting marked for roll-back has its changes taken back; then the journal is
//   removed. Changes are absolute bytes, so doing one again changes nothing more.
// - An incomplete or damaged journal is removed: no data file is touched before the journal
//   is complete on disk, so the files are as they were before that posting.
// - Outside a posting, a loan file whose length is not a whole number of 128-byte records has
//   its torn last record cut off, and an event log whose last line has no "\r\n" has that
//   partial line cut off. Only a record or line that was never completed is lost: every
//   posting of this program writes both files under the journal, so such a tail can only come
//   from a write that was cut off without one.
//
// Every step can be cut off in turn and recovery run again: it reaches the same files. A run
// after a completed one writes nothing at all.
#pragma once

namespace credora {

struct RecoveryReport {
  enum class Journal { kNone, kRolledForward, kRolledBack, kDiscarded };
  Journal journal = Journal::kNone;
  bool loanTailCut = false;
  bool logTailCut = false;
  // False when something could not be read or written (a read-only disk, say): whatever was
  // found is left for the next run, and no posting can be made until then.
  bool completed = true;
};

// Takes the data lock (waiting for it) and recovers.
RecoveryReport RecoverPostings();
// The same for a caller that already holds the data lock.
RecoveryReport RecoverPostingsLocked();

}  // namespace credora
