// The edition being built: DAYKIT_EDITION_16 selects the 16-bit edition.
#pragma once

namespace daykit {

#if defined(DAYKIT_EDITION_16)
inline constexpr int kEdition = 16;
#else
inline constexpr int kEdition = 32;
#endif

inline constexpr bool kEdition16 = kEdition == 16;

}  // namespace daykit
