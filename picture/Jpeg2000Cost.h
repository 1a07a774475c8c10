#pragma once

#include <cstdint>
#include <optional>

class PictureBytes;

// What OpenJPEG sets up to decode a code stream, counted from every header that can ask
// for it: the main header and every tile-part header after it, whose coding styles
// override the main one's for their tile.
struct Jpeg2000Cost
{
    std::uint64_t tileComponents = 0;
    std::uint32_t components = 0;
    std::uint64_t codeBlocks = 0;
    std::uint64_t precincts = 0;
    std::uint64_t packets = 0;
    std::uint64_t tileParts = 0;
};

// Walks the code stream that starts at `at`, marker by marker; nothing when it does not
// start with a size segment, or its headers are broken or beyond the walk's bounds.
std::optional<Jpeg2000Cost> Jpeg2000CostOf(PictureBytes& bytes, std::uint64_t at);
