#include "platform/edit_validators.h"

namespace credora::platform {

QValidator::State UpperCaseValidator::validate(QString& input, int& position) const {
  (void)position;
  for (QChar& c : input) {
    const QChar upper = c.toUpper();
    if (upper.unicode() <= 0xFF) c = upper;
  }
  return Acceptable;
}

QValidator::State DigitsOnlyValidator::validate(QString& input, int& position) const {
  (void)position;
  for (const QChar c : input) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return Invalid;
  }
  return Acceptable;
}

}  // namespace credora::platform
