#pragma once
// The reversible scrambling of the sample record ("Snapshot" setting).
//
// Each byte of the UTF-8 text is shifted by the code of the key letter at the
// same place (the key is walked cyclically) and kept in 1..255, and the result
// is stored as the characters with those codes. Unscrambling gives back every
// text whose bytes are 1..255; a zero byte would come back as 255. Both let the
// window process its pending events after every character. Texts of any length
// are accepted.
#include <string>

namespace qv {

class EventPump;

inline constexpr char kSampleRecordKey[] = "brimfold";

std::string ScrambleText(const std::string& text, const std::string& key, EventPump& events);

// The key must not be empty.

// Characters above code 255 (which scrambling never writes) count as "?".
std::string UnscrambleText(const std::string& scrambled, const std::string& key, EventPump& events);

}  // namespace qv
