#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// Conversions between the core's UTF-8 text and UTF-16, the form in which
// registry texts are held.
//
// Linux file names are byte strings that need not be valid UTF-8. So that such
// a name survives a trip through UTF-16, every byte that does not belong to a
// well-formed UTF-8 sequence becomes the unpaired surrogate U+DC00 + byte (the
// bytes 0x80 to 0xFF give U+DC80 to U+DCFF), and the way back turns those
// surrogates into the bytes again.

std::u16string utf8ToUtf16(std::string_view text);

// Unpaired surrogates U+DC80 to U+DCFF become the byte they stand for; any other
// unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

// The UTF-16 code units stored in bytes, two bytes a unit in the given byte
// order; an odd last byte is not a unit. Zero units are kept.
std::u16string utf16FromBytes(std::string_view bytes, bool littleEndian);

}  // namespace velmora::platform
