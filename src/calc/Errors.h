// The four failure kinds of the calculations and the text of the exception
// report that shows them.
//
// Messages are UTF-8. Every message of a calculation ends in a Japanese
// character, so the report always appends a period to it.
#pragma once

#include <exception>
#include <string>
#include <string_view>

enum class TErrorKind { ConvertError, InvalidOp, ZeroDivide, Overflow };

// Base of every failure that the exception report shows.
class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string &Message() const noexcept { return message_; }
    const char *what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// A text that is not a number. Carries the field's whole text in its message.
class EConvertError : public Exception {
  public:
    explicit EConvertError(std::string_view fieldText);
};

// Faults of the floating-point arithmetic.
class EMathError : public Exception {
  public:
    using Exception::Exception;
    virtual TErrorKind Kind() const noexcept = 0;
};

class EInvalidOp : public EMathError {
  public:
    EInvalidOp();
    TErrorKind Kind() const noexcept override { return TErrorKind::InvalidOp; }
};

class EZeroDivide : public EMathError {
  public:
    EZeroDivide();
    TErrorKind Kind() const noexcept override { return TErrorKind::ZeroDivide; }
};

class EOverflow : public EMathError {
  public:
    EOverflow();
    TErrorKind Kind() const noexcept override { return TErrorKind::Overflow; }
};

// The kind of a caught failure.
TErrorKind ErrorKindOf(const Exception &error) noexcept;

// "EConvertError", "EInvalidOp", "EZeroDivide" or "EOverflow".
const char *ErrorKindName(TErrorKind kind) noexcept;

// The text of the exception report: the message, with "." appended when the
// message is not empty and its last byte, compared without sign, sorts above
// ".". A multi-byte UTF-8 character ends in a byte of 0x80 or more and so
// always gets the period, as a double-byte character did in Shift-JIS.
std::string ExceptionReportText(std::string_view message);

// The text of the cannot-compute notice and its caption.
inline constexpr const char *CannotComputeText = "プログラム上計算できません";
inline constexpr const char *CannotComputeCaption = "注意";

// The text of the square root's domain-error box.
inline constexpr const char *SquareRootDomainErrorText = "sqrt: DOMAIN error";
