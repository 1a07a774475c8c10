#include "DecoderLimits.h"

#include "PictureBudget.h"
#include "PictureLimits.h"

#include <cstdio> // jpeglib.h needs FILE declared first
#include <jpeglib.h>
#include <png.h>

namespace
{

// Text, colour profiles and suggested palettes.
constexpr png_byte kSkippedChunks[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT";
constexpr int kSkippedChunkCount = 5;

// Called between steps while the library takes in a multi-scan file's scans.
void CountScans(j_common_ptr info)
{
    if (TooManyJpegScans(*reinterpret_cast<j_decompress_ptr>(info)))
        info->err->error_exit(info);
}

} // namespace

void LimitJpegScans(jpeg_decompress_struct& info, jpeg_progress_mgr& progress)
{
    progress.progress_monitor = CountScans;
    info.progress = &progress;
}

bool TooManyJpegScans(const jpeg_decompress_struct& info)
{
    return info.input_scan_number > kMaxJpegScans;
}

void LimitPng(png_struct_def* png)
{
    png_set_user_limits(png, kMaxSide - 1, kMaxSide - 1);
    png_set_chunk_cache_max(png, kMaxPngChunks);
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    SkipPngMetadata(png);
}

void SkipPngMetadata(png_struct_def* png)
{
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
}
