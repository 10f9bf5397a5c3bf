// Input echoed in a message, made safe for a terminal: a bad line or file
// name must not retitle or clear the user's screen, and a NUL byte must not
// cut the message short.
#pragma once

#include <string>
#include <string_view>

namespace daykit::host {

// `text` with printable ASCII and well-formed UTF-8 (U+00A0 and above) kept;
// a tab and a carriage return as \t and \r, every other byte (controls, DEL,
// C1 controls, bytes of malformed UTF-8) as \xHH. The result passes through
// unchanged a second time.
std::string Printable(std::string_view text);

// The length of the longest start of `text` of at most `limit` bytes that
// does not end inside a UTF-8 sequence.
std::size_t CutAtCharacter(std::string_view text, std::size_t limit);

}  // namespace daykit::host
