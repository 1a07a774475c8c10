#pragma once

// The budget's limits as the JPEG and PNG libraries hold them (PictureBudget.h), set the
// same way wherever those libraries decode a picture file: for the game, and for the
// authors' tool's report of what the libraries say.

struct jpeg_decompress_struct;
struct jpeg_progress_mgr;
struct png_struct_def;

// Stops a progressive JPEG after the budget's scans with the library's own error exit,
// after which TooManyJpegScans is true. `progress` must live as long as `info`.
void LimitJpegScans(jpeg_decompress_struct& info, jpeg_progress_mgr& progress);
bool TooManyJpegScans(const jpeg_decompress_struct& info);

// libpng's user limits, and the metadata skipped as SkipPngMetadata does.
void LimitPng(png_struct_def* png);
// The text and profile chunks skipped rather than inflated, however many a file holds: the
// game shows none of them. Also for reading the header alone, where libpng would inflate
// every one before the image data.
void SkipPngMetadata(png_struct_def* png);
