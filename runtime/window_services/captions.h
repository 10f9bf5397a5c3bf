// Captions as the descriptions write them: "&" marks the mnemonic that
// follows it, "&&" stands for one "&".
#pragma once

#include <string>
#include <string_view>

namespace daykit::runtime {

// The caption as shown: the marks dropped.
std::string ShownCaption(std::string_view caption);

// A text to show literally in a control that reads "&" as a mark.
std::string LiteralCaption(std::string_view text);

// The letter or digit the caption marks, in upper case; 0 when it marks none.
int MnemonicOf(std::string_view caption);

}  // namespace daykit::runtime
