// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Jpeg2000Cost.h"

#include "PictureBytes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <vector>

namespace
{

// Works out from its headers what a JPEG 2000 codestream would cost to decode: tile-components,
// code blocks, precincts, packets and tile parts. Walk::Run reads the size segment and the main
// header's coding styles, then goes from tile part to tile part by their declared lengths, without
// parsing the data between. Each tile part's header starts from a copy of the main styles, and
// Count keeps the highest costs seen for each component of a tile. Headers that do not hold
// together give nullopt, while a cost over the limits is still returned for the caller to judge.
constexpr std::size_t kWindow = 64 * 1024;
// A tile may come in 255 parts; 1024 tile-components at the most (Jpeg2000Header.cpp).
constexpr std::uint64_t kMaxTileParts = std::uint64_t(1) << 16;
constexpr int kMaxSegmentsInHeader = 4096;
// 32 decompositions at the most, and the lowest resolution besides.
constexpr int kMaxResolutions = 33;

enum Marker : unsigned
{
    kSiz = 0xFF51,
    kCod = 0xFF52,
    kCoc = 0xFF53,
    kSot = 0xFF90,
    kSod = 0xFF93,
    kEoc = 0xFFD9,
};

// A component's coding style: decompositions, code-block and precinct exponents.
struct Style
{
    int levels = 5;
    // Sizes are powers of two: 6 stands for 64 samples.
    int blockWidth = 6;
    int blockHeight = 6;
    std::array<int, kMaxResolutions> precinctWidth{};
    std::array<int, kMaxResolutions> precinctHeight{};
    std::uint64_t layers = 1;
    bool set = false; // by a segment of the file
};

// The size segment's numbers on the reference grid. `width` and `height` are the far edges, not
// the extent: the picture itself is `width - left` by `height - top`.
struct Size
{
    std::uint64_t width, height, left, top;
    std::uint64_t tileWidth, tileHeight, tileLeft, tileTop;
    std::vector<std::array<unsigned, 2>> subsampling;
};

// The styles each tile's components may be decoded with: every one a header set, since
// the last one read need not be the one that wins.
using Styles = std::vector<std::vector<Style>>;

// Reads a big-endian number; more than 8 bytes would push the first ones out.
std::uint64_t Big(const unsigned char* bytes, int size)
{
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | bytes[i];
    return value;
}

std::uint64_t CeilDiv(std::uint64_t value, std::uint64_t by)
{
    return (value + by - 1) / by;
}

// Divides by 2^shift, rounding up: 100 samples shifted by 3 are 13. Large shifts are answered
// apart, as shifting a 64-bit value by 64 is undefined.
std::uint64_t Shifted(std::uint64_t value, int shift)
{
    return shift >= 63 ? (value > 0 ? 1 : 0) : CeilDiv(value, std::uint64_t(1) << shift);
}

class Walk
{
public:
    Walk(PictureBytes& bytes, std::uint64_t at) : m_window(bytes, kWindow), m_at(at) {}

    std::optional<Jpeg2000Cost> Run();

private:
    using Costs = std::array<std::uint64_t, 3>; // code blocks, precincts, packets
    bool Segment(unsigned& marker, std::vector<unsigned char>& body);
    bool ReadSize(const std::vector<unsigned char>& body);
    bool ReadStyle(unsigned marker, const std::vector<unsigned char>& body, std::vector<Style>& into);
    bool ReadHeader(std::vector<Style>& styles, bool main, unsigned& last);
    void Count(std::uint64_t tile, const std::vector<Style>& styles, std::vector<Costs>& most) const;

    ReadWindow m_window;
    // Between calls of Segment, the offset of the next marker.
    std::uint64_t m_at;
    Size m_size{};
};

// Reads one marker with its body and moves m_at past both. The data and end markers carry no
// length, so after them `body` still holds what an earlier call left there.
bool Walk::Segment(unsigned& marker, std::vector<unsigned char>& body)
{
    unsigned char head[4];
    if (!m_window.Read(m_at, head, 2))
        return false;
    marker = unsigned(Big(head, 2));
    m_at += 2;
    if (marker == kSod || marker == kEoc)
        return true;
    if ((marker & 0xFF00) != 0xFF00 || !m_window.Read(m_at, head + 2, 2))
        return false;
    // The length counts its own 2 bytes but not the marker's, so 2 means an empty body and
    // anything less is damage.
    const std::uint64_t length = Big(head + 2, 2);
    if (length < 2)
        return false;
    body.resize(length - 2);
    if (!body.empty() && (body.size() > kWindow || !m_window.Read(m_at + 2, body.data(), body.size())))
        return false;
    m_at += length;
    return true;
}

bool Walk::ReadSize(const std::vector<unsigned char>& body)
{
    if (body.size() < 36)
        return false;
    // The first 2 bytes, the capabilities, are skipped.
    const unsigned char* s = body.data() + 2;
    m_size = {Big(s, 4),      Big(s + 4, 4),  Big(s + 8, 4),
              Big(s + 12, 4), Big(s + 16, 4), Big(s + 20, 4),
              Big(s + 24, 4), Big(s + 28, 4), {}};
    const std::uint64_t components = Big(s + 32, 2);
    if (components == 0 || body.size() < 36 + 3 * components)
        return false;
    for (std::uint64_t c = 0; c < components; ++c) {
        // After 36 fixed bytes each component has 3: its depth, then its horizontal and vertical
        // sample spacing. A spacing of 0 is refused because Count divides by it.
        const unsigned dx = body[36 + 3 * c + 1];
        const unsigned dy = body[36 + 3 * c + 2];
        if (dx == 0 || dy == 0)
            return false;
        m_size.subsampling.push_back({dx, dy});
    }
    // The rest of the walk leans on these: the tile sides are divisors, the unsigned differences
    // such as `width - left` must not wrap, and the first tile has to reach into the picture.
    return m_size.tileWidth > 0 && m_size.tileHeight > 0 && m_size.left < m_size.width &&
           m_size.top < m_size.height && m_size.tileLeft <= m_size.left && m_size.tileTop <= m_size.top &&
           m_size.tileLeft + m_size.tileWidth > m_size.left &&
           m_size.tileTop + m_size.tileHeight > m_size.top;
}

// A COD's or COC's parameters from `at`: decompositions, code-block size, style,
// transform, then the precinct sizes when `precincts` says they are given.
bool ReadParameters(const std::vector<unsigned char>& body, std::size_t at, bool precincts, Style& style)
{
    if (body.size() < at + 5)
        return false;
    style.levels = body[at];
    // The file stores the exponent less 2: a 4 becomes 6, a block 64 samples wide.
    style.blockWidth = body[at + 1] + 2;
    style.blockHeight = body[at + 2] + 2;
    style.set = true;
    // The levels are checked before the loop below, which fills one array entry for each
    // resolution. A block may have sides of up to 2^10 but no more than 2^12 samples in all.
    if (style.levels >= kMaxResolutions || style.blockWidth > 10 || style.blockHeight > 10 ||
        style.blockWidth + style.blockHeight > 12)
        return false;
    for (int r = 0; r <= style.levels; ++r) {
        int packed = 0xFF; // 2^15 on each side, the default
        if (precincts) {
            if (body.size() < at + 5 + std::size_t(r) + 1)
                return false;
            // One byte for each resolution from the lowest up, width in the low half: 0x87 is 2^7
            // wide and 2^8 high.
            packed = body[at + 5 + std::size_t(r)];
        }
        style.precinctWidth[std::size_t(r)] = std::min(packed & 0x0F, 15);
        style.precinctHeight[std::size_t(r)] = std::min(packed >> 4, 15);
    }
    return true;
}

bool Walk::ReadStyle(unsigned marker, const std::vector<unsigned char>& body, std::vector<Style>& into)
{
    const std::size_t components = m_size.subsampling.size();
    if (marker == kCod) {
        if (body.size() < 4)
            return false;
        Style style;
        style.layers = std::max<std::uint64_t>(Big(body.data() + 2, 2), 1);
        if (!ReadParameters(body, 5, (body[0] & 1) != 0, style))
            return false;
        // Writes only the first of a component's two slots, so a COC's style is kept whichever of
        // the two segments comes first.
        for (std::size_t c = 0; c < components; ++c)
            into[c * 2] = style;
        return true;
    }
    // The component's index takes a second byte from 257 components on.
    const std::size_t indexBytes = components < 257 ? 1 : 2;
    if (body.size() < indexBytes + 1)
        return false;
    const std::uint64_t c = Big(body.data(), int(indexBytes));
    if (c >= components)
        return false;
    // A COC has no layer count, so the one from the COD's slot is carried over.
    Style style = into[c * 2];
    if (!ReadParameters(body, indexBytes + 1, (body[indexBytes] & 1) != 0, style))
        return false;
    into[c * 2 + 1] = style;
    return true;
}

// The segments of a header up to the first tile part (main) or the data (a tile part);
// `styles` holds two per component, the one a COD set and the one a COC set.
bool Walk::ReadHeader(std::vector<Style>& styles, bool main, unsigned& last)
{
    std::vector<unsigned char> body;
    for (int segment = 0; segment < kMaxSegmentsInHeader; ++segment) {
        unsigned marker = 0;
        if (!Segment(marker, body))
            return false;
        if ((main && marker == kSot) || (!main && marker == kSod) || marker == kEoc) {
            last = marker;
            // The marker and the length are 4 bytes on top of the body: with a body of 8, back by
            // 12.
            if (marker == kSot)
                m_at -= body.size() + 4; // the tile part is walked from its marker
            return true;
        }
        if ((marker == kCod || marker == kCoc) && !ReadStyle(marker, body, styles))
            return false;
    }
    return false;
}

// What one component of a tile, `width` × `height`, costs in the given style: its code
// blocks, precincts and packets.
std::array<std::uint64_t, 3> StyleCost(const Style& style, std::uint64_t width, std::uint64_t height)
{
    std::array<std::uint64_t, 3> costs{};
    for (int r = 0; r <= style.levels; ++r) {
        // Resolution 0 is the smallest, halved `levels` times; the last one has the full size.
        const int scale = style.levels - r;
        const std::uint64_t w = Shifted(width, scale), h = Shifted(height, scale);
        const int pw = style.precinctWidth[std::size_t(r)];
        const int ph = style.precinctHeight[std::size_t(r)];
        // A resolution of 1000 × 600 with precincts of 2^8 each way has 4 × 3 = 12.
        const std::uint64_t inRes = Shifted(w, pw) * Shifted(h, ph);
        // Above resolution 0 the bands have half the resolution's sides, so a precinct covers one
        // power of two less in them, and a code block is cut down to that.
        const int bw = std::min(style.blockWidth, r == 0 ? pw : std::max(pw - 1, 0));
        const int bh = std::min(style.blockHeight, r == 0 ? ph : std::max(ph - 1, 0));
        const int bands = r == 0 ? 1 : 3;
        const std::uint64_t bandW = r == 0 ? w : CeilDiv(w, 2), bandH = r == 0 ? h : CeilDiv(h, 2);
        // Going on with 1000 × 600 and 64 × 64 blocks: each band is 500 × 300, so 8 × 5 = 40
        // blocks, 12 more for the precincts, and 52 × 3 = 156 for the three bands.
        costs[0] += bands * (Shifted(bandW, bw) * Shifted(bandH, bh) + inRes);
        costs[1] += inRes;
        // Each precinct has one packet for each layer: 12 precincts in 5 layers make 60.
        costs[2] += inRes * style.layers;
    }
    return costs;
}

// Each of a tile's components is held to the most costly style a header gave it.
void Walk::Count(std::uint64_t tile, const std::vector<Style>& styles, std::vector<Costs>& most) const
{
    const Size& s = m_size;
    // Tiles are numbered row by row: with 4 across, tile 6 is in column 2 of row 1, both from 0.
    // Its edges are then clipped to the picture.
    const std::uint64_t across = CeilDiv(s.width - s.tileLeft, s.tileWidth);
    const std::uint64_t x0 = std::max(s.tileLeft + tile % across * s.tileWidth, s.left);
    const std::uint64_t y0 = std::max(s.tileTop + tile / across * s.tileHeight, s.top);
    const std::uint64_t x1 = std::min(s.tileLeft + (tile % across + 1) * s.tileWidth, s.width);
    const std::uint64_t y1 = std::min(s.tileTop + (tile / across + 1) * s.tileHeight, s.height);
    if (x1 <= x0 || y1 <= y0)
        return;
    most.resize(s.subsampling.size(), Costs{});
    for (std::size_t c = 0; c < s.subsampling.size(); ++c) {
        // Each edge is rounded up before subtracting: from 5 to 10 at a spacing of 2 this gives 5
        // - 3 = 2, the samples at 6 and 8, where halving the difference and rounding up would give
        // 3.
        const std::uint64_t width = CeilDiv(x1, s.subsampling[c][0]) - CeilDiv(x0, s.subsampling[c][0]);
        const std::uint64_t height = CeilDiv(y1, s.subsampling[c][1]) - CeilDiv(y0, s.subsampling[c][1]);
        for (const Style* style : {&styles[c * 2], &styles[c * 2 + 1]}) {
            if (!style->set)
                continue;
            const Costs costs = StyleCost(*style, width, height);
            // The highest is kept for each figure by itself, so a component's three may come from
            // different styles or tile parts.
            for (std::size_t k = 0; k < costs.size(); ++k)
                most[c][k] = std::max(most[c][k], costs[k]);
        }
    }
}

std::optional<Jpeg2000Cost> Walk::Run()
{
    unsigned marker = 0;
    std::vector<unsigned char> body;
    unsigned char soc[2];
    if (!m_window.Read(m_at, soc, 2) || Big(soc, 2) != 0xFF4F)
        return std::nullopt;
    m_at += 2;
    if (!Segment(marker, body) || marker != kSiz || !ReadSize(body))
        return std::nullopt;
    Jpeg2000Cost cost;
    cost.components = std::uint32_t(m_size.subsampling.size());
    const std::uint64_t tiles = CeilDiv(m_size.width - m_size.tileLeft, m_size.tileWidth) *
                                CeilDiv(m_size.height - m_size.tileTop, m_size.tileHeight);
    cost.tileComponents = tiles * cost.components;
    cost.pixels = (m_size.width - m_size.left) * (m_size.height - m_size.top);
    // Subsampling matters only in the components shown: the first three, or the first alone when
    // there are fewer than three.
    const std::size_t shown = cost.components >= 3 ? 3 : 1;
    for (std::size_t c = 0; c < shown; ++c)
        cost.subsampled = cost.subsampled || m_size.subsampling[c] != std::array<unsigned, 2>{1, 1};
    // Counted before anything else is read: a huge tiling, or more components than are
    // ever shown, is refused as it stands.
    if (cost.tileComponents > kMaxJpeg2000TileComponents || cost.components > kMaxJpeg2000Components)
        return cost;
    std::vector<Style> main(cost.components * 2);
    if (!ReadHeader(main, true, marker))
        return std::nullopt;
    // The costs of each tile that a tile part names; tiles never named are not decoded.
    std::map<std::uint64_t, std::vector<Costs>> tileCosts;
    while (marker == kSot && cost.tileParts < kMaxTileParts) {
        // A tile part's length counts from its marker, so that offset is kept while the header is
        // read.
        const std::uint64_t start = m_at;
        if (!Segment(marker, body) || marker != kSot || body.size() < 8)
            return std::nullopt;
        const std::uint64_t tile = Big(body.data(), 2);
        const std::uint64_t length = Big(body.data() + 2, 4);
        if (tile >= tiles)
            return std::nullopt;
        ++cost.tileParts;
        std::vector<Costs>& most = tileCosts[tile];
        if (most.empty())
            Count(tile, main, most);
        // A fresh copy for each tile part, so that what one tile part sets does not leak into
        // another; the costs already gathered in `most` stay.
        std::vector<Style> own = main;
        if (!ReadHeader(own, false, marker))
            return std::nullopt;
        Count(tile, own, most);
        // A length of 0 says that the tile part runs to the end of the codestream, so none can
        // follow.
        if (length == 0 || marker == kEoc)
            break;
        // Jumps over the data. Whatever the declared lengths are, the loop ends at kMaxTileParts.
        m_at = start + length;
        unsigned char next[2];
        if (!m_window.Read(m_at, next, 2))
            break; // cut short: OpenJPEG's strict mode refuses it
        marker = unsigned(Big(next, 2));
    }
    // One more than the limit tells the caller that another tile part was waiting when the count
    // stopped.
    if (marker == kSot && cost.tileParts >= kMaxTileParts)
        cost.tileParts = kMaxTileParts + 1;
    // Each tile is added once, however many parts it came in.
    for (const auto& [tile, most] : tileCosts)
        for (const Costs& costs : most) {
            cost.codeBlocks += costs[0];
            cost.precincts += costs[1];
            cost.packets += costs[2];
        }
    return cost;
}

} // namespace

std::optional<Jpeg2000Cost> Jpeg2000CostOf(PictureBytes& bytes, std::uint64_t at)
{
    return Walk(bytes, at).Run();
}
