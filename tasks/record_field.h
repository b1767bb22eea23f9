// A text field of a record as a dialog box shows and stores it: the tables of the branch set-up
// and account dialogs pair each box with one of these, so every box reads and writes its field
// through the record's own text rules (FieldText, SetFieldText) and knows the field's width.
#pragma once

#include <cstddef>
#include <string_view>

#include "convert/text.h"

namespace credora {

template <typename Record>
struct RecordField {
  std::size_t width;  // terminator included: the box is read with at most width - 1 characters
  std::string_view (*shown)(const Record&);  // up to the terminator, never past the end
  void (*store)(Record&, std::string_view);  // cut to fit; later bytes stay as they were
};

namespace detail {
template <typename Member>
struct MemberOf;
template <typename Record, std::size_t N>
struct MemberOf<char (Record::*)[N]> {
  using RecordType = Record;
  static constexpr std::size_t kWidth = N;
};
}  // namespace detail

// The field `Member`, a char array of its record: Field<&AccountRecord::surname>().
template <auto Member>
constexpr RecordField<typename detail::MemberOf<decltype(Member)>::RecordType> Field() {
  using Of = detail::MemberOf<decltype(Member)>;
  using Record = typename Of::RecordType;
  return {Of::kWidth, [](const Record& record) { return FieldText(record.*Member); },
          [](Record& record, std::string_view text) { SetFieldText(record.*Member, text); }};
}

}  // namespace credora
