// One client's records found where they lie in the loan file: the 10-byte account field of each
// record is compared in place, and only the records that match are copied out. A client's
// history among a million loans then costs one pass over the file's bytes, not a million
// record copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "store/records.h"

namespace credora {

// An account number made ready to be compared with a record's account field as a whole text,
// with the result of TextEquals(FieldText(field), account): the field's text ends at its first
// zero byte or at its tenth byte, and must equal the number exactly, so "1200001" is not
// "12000012" nor the other way round. An empty number, one longer than the field or one holding
// a zero byte equals no field's text, and such a key matches nothing.
class AccountKey {
 public:
  explicit AccountKey(std::string_view account);

  bool usable() const { return usable_; }

  // `field` points at a record's 10 account bytes.
  bool matches(const unsigned char* field) const {
    std::uint64_t head;
    std::uint16_t tail;
    std::memcpy(&head, field, sizeof head);
    std::memcpy(&tail, field + sizeof head, sizeof tail);
    return usable_ && (((head ^ head_) & headMask_) | ((tail ^ tail_) & tailMask_)) == 0;
  }

 private:
  // The number, then its terminating zero when it is shorter than the field; the masks cover
  // exactly those bytes, so what follows the terminator is never compared.
  std::uint64_t head_ = 0;
  std::uint64_t headMask_ = 0;
  std::uint16_t tail_ = 0;
  std::uint16_t tailMask_ = 0;
  bool usable_ = false;
};
static_assert(sizeof(LoanRecord{}.accountNumber) == 10 && offsetof(LoanRecord, accountNumber) == 0);

// Called with a copy of each matching record and its byte offset in the file; returns false to
// stop the scan.
using LoanHit = std::function<bool(const LoanRecord& record, long long offset)>;

// Hands the whole records among `size` bytes (a partial record at the end is left out) whose
// account field matches `key` to `hit`, in order; `firstOffset` is the file offset of `bytes`.
// Returns false when `hit` stopped the scan.
bool ScanLoanBytes(const unsigned char* bytes, std::size_t size, long long firstOffset,
                   const AccountKey& key, const LoanHit& hit);

// The scan over the loan file open on `fd` from its start: the file's whole records are mapped
// read-only for the pass (a torn tail is never looked at); should the mapping be refused, the
// file is read in large chunks instead. Returns false when `hit` stopped the scan.
bool ScanLoanFile(int fd, const AccountKey& key, const LoanHit& hit);

// The same through large reads into one buffer reused from chunk to chunk, never mapped.
bool ScanLoanFileByReads(int fd, const AccountKey& key, const LoanHit& hit);

}  // namespace credora
