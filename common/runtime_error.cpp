/*
 * Factory functions that pair each runtime error number with its report description. Callers throw
 * the returned RuntimeError, and the guarded procedure shows its what() text as the failure's
 * description.
 */
#include "common/runtime_error.h"

namespace qv {

RuntimeError TypeMismatch() {
  return {error_number::kTypeMismatch, "Type mismatch"};
}
RuntimeError DivisionByZero() {
  return {error_number::kDivisionByZero, "Division by zero"};
}
RuntimeError Overflow() {
  return {error_number::kOverflow, "Overflow"};
}
RuntimeError SubscriptOutOfRange() {
  return {error_number::kSubscriptOutOfRange, "Subscript out of range"};
}
RuntimeError FileNotFound() {
  return {error_number::kFileNotFound, "File not found"};
}
RuntimeError PermissionDenied() {
  return {error_number::kPermissionDenied, "Permission denied"};
}
RuntimeError PathNotFound() {
  return {error_number::kPathNotFound, "Path not found"};
}

}  // namespace qv
