// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TiffOpen.h"

#include "PictureBytes.h"

#include <cstdarg>
#include <cstdio>

namespace
{

// A read that meets the end returns the smaller count, and `at` moves only by what was read.
tmsize_t Read(thandle_t handle, void* out, tmsize_t count)
{
    TiffSource& source = *static_cast<TiffSource*>(handle);
    if (count <= 0)
        return 0;
    const std::size_t n = source.bytes->Read(source.at, out, std::size_t(count));
    source.at += n;
    return tmsize_t(n);
}

tmsize_t Write(thandle_t, void*, tmsize_t)
{
    return 0;
}

// The sum is unsigned and wraps, so a negative offset still steps back: -8 from the end of 100
// bytes gives 92.
toff_t Seek(thandle_t handle, toff_t offset, int whence)
{
    TiffSource& source = *static_cast<TiffSource*>(handle);
    const std::uint64_t base = whence == SEEK_CUR ? source.at : whence == SEEK_END ? source.bytes->Size() : 0;
    source.at = base + offset;
    return source.at;
}

// Frees nothing: the bytes belong to whoever filled in the TiffSource.
int Close(thandle_t)
{
    return 0;
}

toff_t SizeOf(thandle_t handle)
{
    return static_cast<TiffSource*>(handle)->bytes->Size();
}

int Silent(TIFF*, void*, const char*, const char*, va_list)
{
    return 1; // handled: libtiff prints nothing
}

} // namespace

// libtiff keeps the address of `source`, so it must outlive the returned TIFF, which the caller
// closes with TIFFClose(). Null when the open fails.
TIFF* OpenTiff(TiffSource& source, tmsize_t mostAllocated)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, Silent, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Silent, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, mostAllocated);
    // "m": read through the calls above, never a mapping of the file.
    TIFF* tiff = TIFFClientOpenExt("picture", "rm", &source, Read, Write, Seek, Close, SizeOf, nullptr,
                                   nullptr, options);
    // The opened TIFF has its own copy of the settings by now.
    TIFFOpenOptionsFree(options);
    return tiff;
}
