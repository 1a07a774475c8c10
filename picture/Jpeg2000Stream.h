// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

class PictureBytes;
typedef void* opj_stream_t;
typedef void* opj_codec_t;

// OpenJPEG reading from the bytes of a picture file, through a buffer of its own.
struct Jpeg2000Source
{
    PictureBytes* bytes;
    std::uint64_t at;
    std::uint64_t handedOver;
    // Past this many bytes read, OpenJPEG is told the file ends.
    std::uint64_t mostHandedOver;
};

// Both null on failure; the caller destroys what it gets.
opj_stream_t* Jpeg2000StreamOf(Jpeg2000Source& source);
// A decoder for a bare code stream or a JP2 file, silent, in strict mode: a code stream
// cut short is refused rather than completed, as a header's promises are checked against
// what follows.
opj_codec_t* Jpeg2000CodecFor(bool codestream);

// The enumerated colour spaces of a JP2 file's colour box ("colr") that the game shows.
enum Jp2ColourSpace : std::uint32_t
{
    kJp2Unnamed = 0, // no colour box, or one that gives a profile: taken as it is
    kJp2Srgb = 16,
    kJp2Grey = 17,
    kJp2Sycc = 18,
};

// The colour space the first colour box of a JP2 file's header box names; OpenJPEG tells
// it only once it has decoded every component, and not when it decodes only some.
std::uint32_t Jp2ColourSpaceOf(PictureBytes& bytes);
