// The list of findings and the wording they share.
#include <cstdio>

#include "store/integrity_parts.h"

namespace credora::integrity {
namespace {

// A damaged file can hold the same fault a million times over; the first ones say what it is.
constexpr std::size_t kListedPerKind = 20;
constexpr std::size_t kShownCharacters = 40;
constexpr std::size_t kListedNumbers = 5;

}  // namespace

void FindingList::add(IntegrityKind kind, std::string text) {
  if (++seen_[kind] <= kListedPerKind) listed_.push_back({kind, std::move(text), 1});
}

std::vector<IntegrityFinding> FindingList::finish() {
  std::vector<IntegrityFinding> findings;
  findings.reserve(listed_.size() + seen_.size());
  for (std::size_t i = 0; i < listed_.size(); ++i) {
    findings.push_back(std::move(listed_[i]));
    const IntegrityKind kind = findings.back().kind;
    const std::size_t seen = seen_[kind];
    if (seen <= kListedPerKind) continue;
    // After the last listed finding of its kind.
    bool last = true;
    for (std::size_t j = i + 1; j < listed_.size() && last; ++j) last = listed_[j].kind != kind;
    if (!last) continue;
    const std::size_t more = seen - kListedPerKind;
    findings.push_back({kind,
                        "... and " + std::to_string(more) + " more of the same kind (" +
                            DescribeIntegrityKind(kind) + ").",
                        more});
  }
  listed_.clear();
  seen_.clear();
  return findings;
}

std::string Shown(std::string_view text) {
  std::string shown = "\"";
  std::size_t count = 0;
  for (const char c : text) {
    if (++count > kShownCharacters) {
      shown += "...";
      break;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      shown += '\\';
      shown += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  shown += '"';
  return shown;
}

std::string AmountText(const AmountBytes& amount) {
  switch (ShapeOf(amount)) {
    case AmountShape::kNotANumber:
      return "not a number";
    case AmountShape::kInfinite:
      return "infinite";
    case AmountShape::kNotValid:
      return "not a valid number";
    case AmountShape::kNumber:
      break;
  }
  std::string text = FormatAmount(LoadAmount(amount));
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string NumberList(const char* noun, const std::vector<std::size_t>& indexes) {
  std::string text = noun;
  const std::size_t listed = indexes.size() < kListedNumbers ? indexes.size() : kListedNumbers;
  for (std::size_t i = 0; i < listed; ++i) {
    text += i == 0 ? " " : i + 1 == indexes.size() ? " and " : ", ";
    text += std::to_string(indexes[i] + 1);
  }
  if (indexes.size() > listed) text += " and " + std::to_string(indexes.size() - listed) + " more";
  return text;
}

std::string Named(std::string_view text) {
  if (text.empty() || text.size() > kShownCharacters) return Shown(text);
  for (const char c : text) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!plain) return Shown(text);
  }
  return std::string(text);
}

std::string ClientPlace(std::size_t slot, std::string_view account) {
  return "ACCFLE.dat slot " + std::to_string(slot + 1) + " (account " + Named(account) + ")";
}

std::string LoanPlace(std::size_t record, std::string_view invoice, std::string_view account) {
  return "TRNSFL.dat record " + std::to_string(record + 1) + " (invoice " + Named(invoice) +
         ", account " + Named(account) + ")";
}

}  // namespace credora::integrity
