// The typing habits of edit boxes: letters turned to capitals, or digits only.
#pragma once

#include <QValidator>

namespace credora::platform {

// Turns every letter typed into its capital, as long as the capital is an 8-bit character.
class UpperCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

// Accepts digits only; anything else typed is refused character by character.
class DigitsOnlyValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

}  // namespace credora::platform
