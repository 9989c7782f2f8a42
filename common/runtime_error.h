#pragma once
// A failure of a step, with the number and description that the standard error
// report shows. Numbers follow the classic runtime's error table so that the
// report reads the same as on the platform the program was first written for.
#include <stdexcept>
#include <string>

namespace qv {

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  int number() const { return number_; }
  std::string description() const { return what(); }

 private:
  int number_;
};

namespace error_number {
inline constexpr int kInvalidProcedureCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kFileNotFound = 53;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccessError = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kDialogBufferTooSmall = 20476;
}  // namespace error_number

RuntimeError TypeMismatch();
RuntimeError DivisionByZero();
RuntimeError Overflow();
RuntimeError SubscriptOutOfRange();
RuntimeError FileNotFound();
RuntimeError PermissionDenied();
RuntimeError PathNotFound();

}  // namespace qv
