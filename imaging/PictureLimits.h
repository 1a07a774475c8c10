#pragma once

#include <cstdint>

// Pictures this wide or high, or wider, are never drawn, and so never decoded either: a
// header of a few bytes could otherwise ask the decoder for gigabytes.
constexpr int kMaxSide = 10000;

// The most bytes a picture file may hold to be read whole: more than any uncompressed
// picture within the side limit needs (9999 × 9999 × 4 channels × 16 bits), so that
// only a file that could never be shown, such as a sparse one of many gigabytes, is
// left unread.
constexpr std::int64_t kMaxPictureFileBytes = std::int64_t(1) << 30;
