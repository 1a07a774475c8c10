// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as a picture an author imports from a phone or the web: WebP, HEIC/HEIF,
// and the orientation of a JPEG. What a header declares is weighed against the game's
// limits before any pixel is decoded, so every input must end within the time limit and
// the memory limit, without a fault or a leak. HEIF is decoded in a child process held
// to the budget of its declared size: what goes wrong there must come back as nothing.

#include "ImportDecoders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    switch (SniffImportFormat(data, size)) {
    case ImportFormat::WebP:
        DeclaredWebPSize(data, size);
        DecodeWebP(data, size);
        break;
    case ImportFormat::Heif:
        DeclaredHeifSize(data, size);
        DecodeHeif(data, size);
        break;
    case ImportFormat::Gif:
    case ImportFormat::None:
        JpegOrientation(data, size);
        break;
    }
    return 0;
}
