// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as a picture file, through the real reader at whatever size they declare:
// the gate must answer quickly and safely, and what it lets through must decode within
// the budget, without a fault, a leak, or more time or memory than the budget allows
// (fuzz/run holds every input to a second).

#include "PictureReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader checks the bytes with the gate before anything is decoded.
    DecodePicture(data, size);
    return 0;
}
