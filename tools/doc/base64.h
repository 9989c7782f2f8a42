// Base64 as data: addresses and XML documents carry pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace doc {

// The bytes that base64 text encodes; white space in the text is skipped.
// Nothing when the text holds anything else or ends in the middle of a byte.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace doc
