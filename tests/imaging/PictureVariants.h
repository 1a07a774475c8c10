// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CraftedPictures.h"

#include <cstdint>
#include <string>
#include <vector>

// Pictures in the layouts that OpenCV's encoder does not write, made with the formats'
// own libraries: the samples follow a fixed pattern, so each layout gives the same file.

// A PNG of any colour type and bit depth (libpng's PNG_COLOR_TYPE_*), interlaced or not; a
// palette picture gets a palette of its depth's size, and `transparency` adds a tRNS chunk.
struct PngLayout
{
    int colourType;
    int bitDepth;
    bool interlaced = false;
    bool transparency = false;
};
Bytes PngOf(const PngLayout& layout, int width, int height);

// A CMYK JPEG, as print workflows write them, with the Adobe marker libjpeg adds.
Bytes CmykJpeg(int width, int height);

// A JPEG with an Exif block whose one entry is the orientation given.
Bytes JpegWithOrientation(const Bytes& jpeg, int orientation);

// A PNG with `count` compressed text chunks, each inflating to `inflated` bytes, before or
// after its image data.
Bytes PngWithCompressedText(std::size_t count, std::size_t inflated, bool afterImageData);

// A flat progressive JPEG whose last scan is repeated until it has `scans` scans.
Bytes JpegWithScans(int width, int height, int scans, bool arithmetic = false);
// A progressive JPEG whose extra scans each refine one chroma component, a small share of
// its blocks, so that their count, not the blocks walked, is what costs.
Bytes JpegWithChromaScans(int width, int height, int scans);

// A grey TIFF in one deflate-compressed strip of flat rows.
Bytes DeflateTiff(std::uint32_t width, std::uint32_t height);

// An 8-bit run-length BMP of one colour, coded in runs of 255 pixels, and optionally ended
// early, leaving the rest of the picture to the decoder.
Bytes RunLengthBmp(std::int32_t width, std::int32_t height, bool endedEarly);

// A grey JPEG 2000 code stream whose one component is sampled every other pixel across and
// down: OpenJPEG gives it at half the size that the picture's grid declares.
Bytes J2kSubsampled(int width, int height);

// A lossless JP2 file of 8-bit planes, one a component, whose colour box names the
// colour space given (OpenJPEG's OPJ_COLOR_SPACE: 1 sRGB, 2 grey, 3 sYCC, 5 CMYK).
Bytes Jp2InColourSpace(const std::vector<cv::Mat>& planes, int colourSpace);
