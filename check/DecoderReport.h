// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// What a picture's own decoder said while decoding it whole, in its own words.
struct DecoderReport
{
    /// "JPEG" or "PNG"; empty for a format whose decoder is not asked.
    std::string decoder;
    /// Warnings in the order given, at most a few; the decoder carried on after each.
    std::vector<std::string> warnings;
    int warningCount = 0;
    /// The error that stopped the decoding part way, if one did.
    std::string error;
};

/// Decodes the bytes of a JPEG with libjpeg or a PNG with libpng, the libraries that the
/// game's picture reader decodes with, under the same limits, and keeps what they report:
/// a truncated JPEG, which the decoder completes in grey, shows only as its warning
/// "Premature end of JPEG file". The bytes are those the game reads, already read: the
/// report never opens the picture's file again.
DecoderReport ReportOfDecoderBytes(const unsigned char* data, std::size_t size);
