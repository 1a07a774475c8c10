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

/// Decodes a JPEG with libjpeg or a PNG with libpng, the libraries that the game's picture
/// reader decodes with, and keeps what they report: a truncated JPEG, which the decoder
/// completes in grey, shows only as its warning "Premature end of JPEG file".
DecoderReport ReportOfDecoder(const std::string& path);

/// The same for the bytes of a picture file already read.
DecoderReport ReportOfDecoderBytes(const unsigned char* data, std::size_t size);
