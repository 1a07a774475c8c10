#pragma once

#include "PictureGate.h"

class PictureBytes;

// The header of a picture in one of the formats the game reads, recognised by its
// signature as the decoder recognises it, and read by that format's own library.
PictureCheck ReadPictureHeader(PictureBytes& bytes);
