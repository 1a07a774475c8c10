// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <cstdio> // jpeglib.h needs FILE declared first
#include <jpeglib.h>

// The budget's limits as the JPEG and PNG libraries hold them (PictureBudget.h), set the
// same way wherever those libraries decode a picture file: for the game, and for the
// authors' tool's report of what the libraries say.

struct png_struct_def;

// What a multi-scan JPEG's scans have cost so far: every scan walks all the blocks of its
// components, even an empty one.
struct JpegScanBudget
{
    jpeg_progress_mgr progress{}; // first: the library hands the monitor its address
    int scan = 0;
    std::uint64_t blocksWalked = 0;
    bool spent = false;
};

// Stops a multi-scan JPEG with the library's own error exit once its scans are over the
// budget; `budget` must live as long as `info`.
void LimitJpegScans(jpeg_decompress_struct& info, JpegScanBudget& budget);

// libpng's user limits, and the metadata skipped as SkipPngMetadata does.
void LimitPng(png_struct_def* png);
// The same with sides under `side` rather than the game's.
void LimitPng(png_struct_def* png, int side);
// The text and profile chunks skipped rather than inflated, however many a file holds: the
// game shows none of them. Also for reading the header alone, where libpng would inflate
// every one before the image data.
void SkipPngMetadata(png_struct_def* png);
