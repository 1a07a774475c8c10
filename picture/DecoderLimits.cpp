// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecoderLimits.h"

#include "PictureBudget.h"
#include "PictureLimits.h"

#include <png.h>

namespace
{

// Text, colour profiles and suggested palettes.
constexpr png_byte kSkippedChunks[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT";
// Has to match the number of names above: libpng reads 5 bytes for each, four letters and a zero,
// the last zero being the string's own terminator.
constexpr int kSkippedChunkCount = 5;

std::uint64_t Blocks(jpeg_component_info* const* components, int count)
{
    std::uint64_t blocks = 0;
    for (int c = 0; c < count; ++c)
        blocks += std::uint64_t(components[c]->width_in_blocks) * components[c]->height_in_blocks;
    return blocks;
}

// Called before every step while the library takes in a multi-scan file's scans, so at
// least once in each scan.
void CountScans(j_common_ptr common)
{
    const auto& info = *reinterpret_cast<j_decompress_ptr>(common);
    auto& budget = *reinterpret_cast<JpegScanBudget*>(info.progress);
    // The monitor runs many times within a scan, so a scan is charged only when its number first
    // appears.
    if (info.input_scan_number != budget.scan) {
        budget.scan = info.input_scan_number;
        budget.blocksWalked +=
            Blocks(info.cur_comp_info, info.comps_in_scan) * (info.arith_code ? kArithmeticWalkCost : 1);
    }
    // All the picture's components, not just this scan's, so that the budget grows with the
    // picture: without arithmetic coding, a scan of one of three equal components uses a third of
    // a walk.
    std::uint64_t all = 0;
    for (int c = 0; c < info.num_components; ++c)
        all += std::uint64_t(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
    if (budget.scan > kMaxJpegScans || budget.blocksWalked > kMaxJpegWalksPerBlock * all) {
        // Noted before the error exit, which does not come back here.
        budget.spent = true;
        common->err->error_exit(common);
    }
}

} // namespace

void LimitJpegScans(jpeg_decompress_struct& info, JpegScanBudget& budget)
{
    budget.progress.progress_monitor = CountScans;
    info.progress = &budget.progress;
}

void LimitPng(png_struct_def* png)
{
    LimitPng(png, kMaxSide);
}

void LimitPng(png_struct_def* png, int side)
{
    // libpng's limits are inclusive, hence the 1 taken off: a `side` of 1000 lets 999 through.
    png_set_user_limits(png, png_uint_32(side - 1), png_uint_32(side - 1));
    png_set_chunk_cache_max(png, kMaxPngChunks);
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    SkipPngMetadata(png);
}

void SkipPngMetadata(png_struct_def* png)
{
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
}
