// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PictureGate.h"

#include <cstddef>

class PictureBytes;

// The header of a picture in one of the formats the game reads, recognised by its
// signature as the decoder recognises it, and read by that format's own library.
PictureCheck ReadPictureHeader(PictureBytes& bytes);

// The format whose signature the first bytes of a file carry (up to twelve are looked at).
PictureFormat PictureFormatOf(const unsigned char* start, std::size_t size);
