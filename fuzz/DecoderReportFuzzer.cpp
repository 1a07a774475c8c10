// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as a picture that the gate lets through, decoded whole by the JPEG or
// PNG library for the authors' tool: every error and warning must come back as a report,
// without a fault, a leak or a jump left hanging.

#include "DecoderReport.h"
#include "PictureGate.h"

#include <cstddef>
#include <cstdint>

namespace
{

// The tool asks the decoder only of pictures the gate passes; like the gate's own target,
// this one decodes the small ones, as a large one may rightly take long.
constexpr int kMaxDecodedPixels = 512 * 512;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const PictureCheck check = CheckPictureBytes(data, size);
    if (check.verdict == PictureVerdict::Readable && check.size.area() <= kMaxDecodedPixels)
        ReportOfDecoderBytes(data, size);
    return 0;
}
