#include "store/testing.h"

#include <utility>

#include "store/account_file.h"
#include "store/reset_hooks.h"

namespace credora {

void ResetStoreForTests() {
  reset_hooks::ResetBranchState();
  reset_hooks::ResetStockState();
  reset_hooks::ResetLoanBuffer();
  reset_hooks::ResetPostingState();
  Accounts().close();
  ResetAccountsExist();
}

FileOperationScript::FileOperationScript() {
  SetFileOperationHook([this](const file_ops::Step& step) { return this->step(step); });
}

FileOperationScript::~FileOperationScript() {
  SetFileOperationHook({});
}

void FileOperationScript::failAt(std::size_t number, int error) {
  failNumber_ = number;
  failError_ = error;
}

void FileOperationScript::failWhen(Match match, int error) {
  failWhen_.emplace_back(std::move(match), error);
}

void FileOperationScript::crashAt(std::size_t number, std::function<void()> stop) {
  crashNumber_ = number;
  crash_ = std::move(stop);
}

std::size_t FileOperationScript::flushes() const {
  std::size_t count = 0;
  for (const Recorded& r : recorded_) count += file_ops::IsFlush(r.operation) ? 1 : 0;
  return count;
}

int FileOperationScript::step(const file_ops::Step& step) {
  const std::size_t number = recorded_.size() + 1;
  if (number == crashNumber_ && crash_) crash_();
  int error = number == failNumber_ ? failError_ : 0;
  for (const auto& [match, matchError] : failWhen_) {
    if (error == 0 && match(step)) error = matchError;
  }
  recorded_.push_back({step.operation, std::string(step.path), std::string(step.target),
                       step.offset, step.size, error});
  return error;
}

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

FileOperationScript::Match IsOperation(file_ops::Operation operation, std::string name) {
  return [operation, name = std::move(name)](const file_ops::Step& step) {
    return step.operation == operation && EndsWith(step.path, name);
  };
}

FileOperationScript::Match IsWriteOf(std::string name) {
  return IsOperation(file_ops::Operation::kWrite, std::move(name));
}

FileOperationScript::Match Once(FileOperationScript::Match match) {
  return [match = std::move(match), matched = false](const file_ops::Step& step) mutable {
    if (matched || !match(step)) return false;
    matched = true;
    return true;
  };
}

}  // namespace credora
