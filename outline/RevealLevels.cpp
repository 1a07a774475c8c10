// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RevealLevels.h"

#include "OutlinePixels.h"
#include "StripTeam.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

// Canny with low = t and high = 3t: non-maximum suppression does not depend on t, and a
// local maximum of magnitude m is an edge at t when a path of local maxima, each above t,
// joins it to one above 3t. So a pixel's level is the widest path to it: the largest,
// over all paths from a seed, of the least of m - 1 along the path and (seed m - 1) / 3.
// That is a grey-level reconstruction by dilation, of the seeds' levels under the caps of
// m - 1, worked out the hybrid way: a raster scan down and one back up carry most levels
// as far as they go, in the picture's own memory order, and a stack finishes the paths
// that turn back. The local maxima come from Canny's own gradient and suppression, worked
// out here the very same way in one pass: Canny itself at 0 would do the hysteresis for
// nothing and take its own threads.
//
// The picture is worked out in strips of rows, each on its own as though the picture
// ended at its edges, then the paths that cross the seams are finished from the stack:
// the widest path to each pixel is one and the same whichever order finds it, so the
// levels are those of the whole picture, to the last pixel.

namespace
{

// Canny's fixed-point tangent of 22.5 degrees.
constexpr int kShift = 15;
constexpr int kTan22 = int(0.4142135623730950488016887242097 * (1 << kShift) + 0.5);

// How many rows a strip has at least, unless the picture has fewer: its seams cost a
// little each, and its paths that cross them are finished one pixel at a time.
constexpr int kLeastStripRows = 64;
// How many strips each thread takes on average, so that a dense one keeps no thread idle
// for long.
constexpr int kStripsEachThread = 3;

// A pixel's pair in the framed cells: side by side, what spreading looks at of a neighbour.
struct Cell
{
    std::int16_t cap; // m - 1 capped at the top level; -1: no local maximum
    std::int16_t best; // the widest path found so far; -1: none yet
};
static_assert(sizeof(Cell) == 2 * sizeof(std::int16_t), "a cell is one CV_16SC2 element");

// The rows of one strip, y from first to last - 1.
struct Strip
{
    int first;
    int last;
};

class Strips
{
public:
    Strips(int rows, int threads, int rowsEach)
        : m_rows(rows), m_height(rowsEach > 0 ? rowsEach : ChosenHeight(rows, threads))
    {
    }
    int Count() const { return (m_rows + m_height - 1) / m_height; }
    Strip operator[](int i) const { return {i * m_height, std::min(m_rows, (i + 1) * m_height)}; }
    int Of(int y) const { return y / m_height; }

private:
    static int ChosenHeight(int rows, int threads)
    {
        const int strips = std::max(1, threads * kStripsEachThread);
        return std::max(std::min(rows, kLeastStripRows), (rows + strips - 1) / strips);
    }
    int m_rows;
    int m_height;
};

// The grey rows that the gradient needs, three at a time: a grey picture's own, or a
// colour picture's made grey a row at a time, just as the whole picture would be, so
// that a camera photo never needs a grey copy of itself beside its levels.
class GreyRows
{
public:
    explicit GreyRows(const cv::Mat& picture) : m_picture(picture)
    {
        if (picture.type() != CV_8UC1)
            m_rows.create(3, picture.cols, CV_8UC1);
    }
    int Rows() const { return m_picture.rows; }
    int Columns() const { return m_picture.cols; }
    const std::uint8_t* Row(int y)
    {
        if (m_rows.empty())
            return m_picture.ptr<std::uint8_t>(y);
        const int slot = y % 3;
        if (m_made[std::size_t(slot)] != y) {
            cv::Mat grey = m_rows.row(slot);
            cv::cvtColor(m_picture.row(y), grey, cv::COLOR_BGR2GRAY);
            m_made[std::size_t(slot)] = y;
        }
        return m_rows.ptr<std::uint8_t>(slot);
    }

private:
    const cv::Mat& m_picture;
    cv::Mat m_rows;
    std::array<int, 3> m_made{-1, -1, -1};
};

// The 3 x 3 Sobel derivatives of the pixels of a row from `first` to `last`, their
// neighbours on the left and right at `left` and `right` pixels away (0 on the border,
// which is replicated), and their L1 magnitude, one place on. Nothing written overlaps
// what is read, so that the compiler may work on many pixels at once.
void GradientSpan(const std::uint8_t* __restrict above, const std::uint8_t* __restrict row,
                  const std::uint8_t* __restrict below, int first, int last, int left, int right,
                  std::int16_t* __restrict dx, std::int16_t* __restrict dy, int* __restrict magnitude)
{
    for (int x = first; x < last; ++x) {
        const int l = x - left, r = x + right;
        const int gx = (above[r] - above[l]) + 2 * (row[r] - row[l]) + (below[r] - below[l]);
        const int gy = (below[l] + 2 * below[x] + below[r]) - (above[l] + 2 * above[x] + above[r]);
        dx[x] = std::int16_t(gx);
        dy[x] = std::int16_t(gy);
        magnitude[x + 1] = std::abs(gx) + std::abs(gy);
    }
}

// The gradient of row y; the magnitude row is framed by zeros, as Canny frames it.
void Gradient(GreyRows& grey, int y, std::int16_t* dx, std::int16_t* dy, int* magnitude)
{
    const int last = grey.Columns() - 1;
    const std::uint8_t* above = grey.Row(std::max(y - 1, 0));
    const std::uint8_t* row = grey.Row(y);
    const std::uint8_t* below = grey.Row(std::min(y + 1, grey.Rows() - 1));
    GradientSpan(above, row, below, 0, 1, 0, last > 0 ? 1 : 0, dx, dy, magnitude);
    GradientSpan(above, row, below, 1, last, 1, 1, dx, dy, magnitude);
    if (last > 0)
        GradientSpan(above, row, below, last, last + 1, 1, 0, dx, dy, magnitude);
    magnitude[0] = 0;
    magnitude[last + 2] = 0;
}

// n / 3 by a multiplication that the compiler can do for many pixels at once, exact for
// every magnitude: at most 8 times 255.
constexpr int ThirdOf(int n)
{
    return (n * 21846) >> 16;
}

constexpr bool ThirdsExact()
{
    for (int n = 0; n <= 8 * 255; ++n)
        if (ThirdOf(n) != n / 3)
            return false;
    return true;
}
static_assert(ThirdsExact(), "a third of every magnitude");

// Canny's non-maximum suppression for a row: a pixel stays when its magnitude is above
// its two neighbours' across the gradient, in one of four directions; along the two axes,
// at least the one after is enough. A pixel that stays gets its cap and its seed level,
// every other one none. All three directions are weighed for every pixel and one is
// taken, so that the loop has no branch.
void MarkRow(const int* __restrict previous, const int* __restrict current, const int* __restrict next,
             const std::int16_t* __restrict dx, const std::int16_t* __restrict dy, int columns,
             Cell* __restrict cell)
{
    for (int x = 0; x < columns; ++x) {
        const int m = current[x + 1];
        const int xs = dx[x], ys = dy[x];
        const int ax = std::abs(xs);
        const int ay = std::abs(ys) << kShift;
        const int tan22x = ax * kTan22;
        const int tan67x = tan22x + (ax << (kShift + 1));
        const int before = current[x], after = current[x + 2];
        const int above = previous[x + 1], under = next[x + 1];
        const int aboveLeft = previous[x], aboveRight = previous[x + 2];
        const int underLeft = next[x], underRight = next[x + 2];
        const bool turned = (xs ^ ys) < 0;
        const int diagonalBefore = turned ? aboveRight : aboveLeft;
        const int diagonalAfter = turned ? underLeft : underRight;
        const bool across = (m > before) & (m >= after);
        const bool along = (m > above) & (m >= under);
        const bool diagonal = (m > diagonalBefore) & (m > diagonalAfter);
        const bool flat = ay < tan22x;
        const bool steep = ay > tan67x;
        const bool kept = (m > 0) & ((flat & across) | (steep & along) | (!flat & !steep & diagonal));
        // All ones for a pixel that goes, so that it gets -1 for both without a branch.
        const int gone = int(kept) - 1;
        const int below = m - 1;
        cell[x].cap = std::int16_t(std::min(below, kTopLevel) | gone);
        cell[x].best = std::int16_t(std::min(ThirdOf(below), kTopLevel) | gone);
    }
}

// What a pixel takes from a neighbour's path: at most its own cap. A pixel that is no
// local maximum has a cap and a best of -1, and keeps them.
inline std::int16_t Taken(Cell cell, int level)
{
    return std::int16_t(std::max<int>(cell.best, std::min<int>(cell.cap, level)));
}

// Whether a pixel can still raise this neighbour.
inline bool CanRaise(const Cell& from, const Cell& to)
{
    return to.best < from.best && to.best < to.cap;
}

// Each pixel of the row takes what its three neighbours in `other` carry (the row above
// on the way down, below on the way up), then what the one before it in the scan does,
// the one recurrence left to run pixel by pixel.
void TakeFromRow(Cell* row, const Cell* other, int columns)
{
    for (int x = 0; x < columns; ++x)
        row[x].best = Taken(row[x], std::max<int>({other[x - 1].best, other[x].best, other[x + 1].best}));
}

void ScanDown(Cell* row, const Cell* above, int columns)
{
    if (above != nullptr)
        TakeFromRow(row, above, columns);
    int left = -1;
    for (int x = 0; x < columns; ++x)
        left = row[x].best = Taken(row[x], left);
}

using Stack = std::vector<std::uint32_t>;
// How many pixels of a strip have each level.
using LevelCounts = std::array<std::uint32_t, kTopLevel + 1>;

// Back up: the row takes what its neighbours below and on the right carry. What a pixel
// could still pass on to those waits on the stack.
void ScanUp(Cell* row, const Cell* below, int columns, std::uint32_t start, std::vector<std::uint8_t>& raises,
            Stack& stack, LevelCounts& counts)
{
    if (below != nullptr)
        TakeFromRow(row, below, columns);
    int right = -1;
    for (int x = columns - 1; x >= 0; --x)
        right = row[x].best = Taken(row[x], right);
    std::uint8_t* can = raises.data();
    for (int x = 0; x < columns; ++x)
        can[x] = CanRaise(row[x], row[x + 1]);
    if (below != nullptr)
        for (int x = 0; x < columns; ++x)
            can[x] |=
                CanRaise(row[x], below[x - 1]) | CanRaise(row[x], below[x]) | CanRaise(row[x], below[x + 1]);
    for (int x = 0; x < columns; ++x) {
        if (can[x])
            stack.push_back(start + std::uint32_t(x));
        // Counted while the row is at hand; whatever the paths raise later is counted anew.
        if (row[x].best >= 0)
            ++counts[std::size_t(row[x].best)];
    }
}

// The paths that turn back, followed from the stack within the framed cells from `low`
// to `high`: last in, first out, a path goes on along the picture's memory rather than
// fanning out across it. Whatever is raised is stacked again, so each pixel passes its
// last level on, and `recount(q, from, to)` is told of each pixel raised.
template <typename Told>
bool FinishPaths(cv::Mat& cells, Stack& stack, std::uint32_t low, std::uint32_t high,
                 const std::function<bool()>& goOn, Told&& recount)
{
    const std::ptrdiff_t w = cells.cols;
    const std::ptrdiff_t neighbours[] = {-w - 1, -w, -w + 1, -1, 1, w - 1, w, w + 1};
    Cell* framed = cells.ptr<Cell>(0);
    for (std::size_t handled = 1; !stack.empty(); ++handled) {
        if ((handled & 0xFFFF) == 0 && !goOn())
            return false;
        const std::uint32_t p = stack.back();
        stack.pop_back();
        const Cell cell = framed[p];
        for (std::ptrdiff_t offset : neighbours) {
            const std::uint32_t n = std::uint32_t(std::ptrdiff_t(p) + offset);
            if (n < low || n >= high)
                continue;
            Cell& q = framed[n];
            if (CanRaise(cell, q)) {
                const std::int16_t raised = std::min(cell.best, q.cap);
                recount(n, q.best, raised);
                q.best = raised;
                stack.push_back(n);
            }
        }
    }
    return true;
}

void Recount(LevelCounts& counts, int from, int to)
{
    if (from >= 0)
        --counts[std::size_t(from)];
    ++counts[std::size_t(to)];
}

// One strip on its own: its local maxima marked and scanned down row by row as they are
// made, then scanned back up, then its paths finished; nothing beyond its rows is read or
// written, so that the strips may be worked out at once.
void RevealStrip(const cv::Mat& picture, cv::Mat& cells, Strip strip, StripTeam& team, LevelCounts& counts)
{
    GreyRows grey(picture);
    const int columns = picture.cols;
    const int rows = picture.rows;
    // Three rows of magnitudes in turn, each framed by zeros; none beyond the picture.
    std::vector<int> magnitudes(3 * std::size_t(columns + 2), 0);
    int* previous = magnitudes.data();
    int* current = previous + columns + 2;
    int* next = current + columns + 2;
    std::vector<std::int16_t> dx(2 * std::size_t(columns)), dy(2 * std::size_t(columns));
    std::int16_t* dxNow = dx.data();
    std::int16_t* dxNext = dxNow + columns;
    std::int16_t* dyNow = dy.data();
    std::int16_t* dyNext = dyNow + columns;
    if (strip.first > 0)
        Gradient(grey, strip.first - 1, dxNext, dyNext, previous);
    Gradient(grey, strip.first, dxNow, dyNow, current);
    const Cell frame{-1, -1};
    for (int y = strip.first; y < strip.last; ++y) {
        if (((y - strip.first) & 31) == 31 && !team.GoOn())
            return;
        if (y + 1 < rows)
            Gradient(grey, y + 1, dxNext, dyNext, next);
        else
            std::fill(next, next + columns + 2, 0);
        Cell* row = cells.ptr<Cell>(y + 1) + 1;
        row[-1] = frame;
        row[columns] = frame;
        MarkRow(previous, current, next, dxNow, dyNow, columns, row);
        ScanDown(row, y > strip.first ? row - cells.cols : nullptr, columns);
        std::swap(previous, current);
        std::swap(current, next);
        std::swap(dxNow, dxNext);
        std::swap(dyNow, dyNext);
    }
    Stack stack;
    std::vector<std::uint8_t> raises(std::size_t(columns) + 1);
    const Cell* framed = cells.ptr<Cell>(0);
    for (int y = strip.last - 1; y >= strip.first; --y) {
        if (((strip.last - 1 - y) & 63) == 63 && !team.GoOn())
            return;
        Cell* row = cells.ptr<Cell>(y + 1) + 1;
        ScanUp(row, y + 1 < strip.last ? row + cells.cols : nullptr, columns, std::uint32_t(row - framed),
               raises, stack, counts);
    }
    FinishPaths(
        cells, stack, std::uint32_t((strip.first + 1) * cells.cols),
        std::uint32_t((strip.last + 1) * cells.cols), [&team] { return team.GoOn(); },
        [&counts](std::uint32_t, int from, int to) { Recount(counts, from, to); });
}

// The paths across the seams between the strips: the pixels on either side of a seam
// that can raise one on the other are stacked, and the paths followed through the whole
// picture.
bool JoinSeams(cv::Mat& cells, const Strips& strips, StripTeam& team, std::vector<LevelCounts>& counts)
{
    const int columns = cells.cols - 2;
    const Cell* framed = cells.ptr<Cell>(0);
    Stack stack;
    for (int i = 1; i < strips.Count(); ++i) {
        const int y = strips[i].first;
        const Cell* above = cells.ptr<Cell>(y) + 1;
        const Cell* below = cells.ptr<Cell>(y + 1) + 1;
        for (int x = 0; x < columns; ++x) {
            if (CanRaise(above[x], below[x - 1]) || CanRaise(above[x], below[x]) ||
                CanRaise(above[x], below[x + 1]))
                stack.push_back(std::uint32_t(above + x - framed));
            if (CanRaise(below[x], above[x - 1]) || CanRaise(below[x], above[x]) ||
                CanRaise(below[x], above[x + 1]))
                stack.push_back(std::uint32_t(below + x - framed));
        }
    }
    const std::uint32_t w = std::uint32_t(cells.cols);
    return FinishPaths(
        cells, stack, 0, std::uint32_t(cells.total()), [&team] { return team.GoOn(); },
        [&](std::uint32_t q, int from, int to) {
            Recount(counts[std::size_t(strips.Of(int(q / w) - 1))], from, to);
        });
}

// Calls visit(x, y, level) for each pixel of the strip some threshold shows.
template <typename Visit>
void ForEachShown(const RevealedLevels& revealed, Strip strip, Visit&& visit)
{
    const int columns = revealed.cells.cols - 2;
    for (int y = strip.first; y < strip.last; ++y) {
        const std::int16_t* level = revealed.LevelsOf(y);
        for (int x = 0; x < columns; ++x)
            if (level[2 * x] >= 0)
                visit(x, y, std::size_t(level[2 * x]));
    }
}

// How many pixels have a level of at least t, from the strips' counts.
void ReachOf(const std::vector<LevelCounts>& counts, std::array<std::uint32_t, kLevelTableSize>& reach)
{
    reach[kTopLevel + 1] = 0;
    for (int t = kTopLevel; t >= 0; --t) {
        std::uint32_t level = 0;
        for (const LevelCounts& count : counts)
            level += count[std::size_t(t)];
        reach[std::size_t(t)] = reach[std::size_t(t) + 1] + level;
    }
}

// The pixels in falling level order, sorted by counting: each strip has counted its own,
// and puts its pixels of each level after those of the strips above it.
bool Order(RevealedLevels& revealed, const Strips& strips, StripTeam& team, std::vector<LevelCounts>& counts)
{
    const auto& reach = revealed.reach;
    // Where each strip's pixels of each level go.
    for (int t = 0; t <= kTopLevel; ++t) {
        std::uint32_t next = reach[std::size_t(t) + 1];
        for (LevelCounts& count : counts) {
            const std::uint32_t here = count[std::size_t(t)];
            count[std::size_t(t)] = next;
            next += here;
        }
    }
    revealed.order.resize(reach[0]);
    std::uint32_t* order = revealed.order.data();
    team.Run(strips.Count(), [&](int i) {
        if (team.GoOn())
            ForEachShown(revealed, strips[i],
                         [order, &next = counts[std::size_t(i)]](int x, int y, std::size_t level) {
                             order[next[level]++] = PackPixel(x, y);
                         });
    });
    return !team.Stopped();
}

// The levels in strips; `ordered`: the order too, else the reach alone.
bool RevealInStrips(const cv::Mat& grey, StripTeam& team, RevealedLevels& revealed, int stripRows,
                    bool ordered)
{
    CV_Assert((grey.type() == CV_8UC1 || grey.type() == CV_8UC3) && grey.cols < kLargestPackedSide &&
              grey.rows < kLargestPackedSide);
    revealed.cells.create(grey.rows + 2, grey.cols + 2, CV_16SC2);
    revealed.order.clear();
    revealed.reach.fill(0);
    // The rows of the frame; its columns are set with their rows.
    revealed.cells.row(0).setTo(cv::Scalar::all(-1));
    revealed.cells.row(grey.rows + 1).setTo(cv::Scalar::all(-1));
    if (!team.GoOn())
        return false;
    const Strips strips(grey.rows, team.Threads(), stripRows);
    std::vector<LevelCounts> counts(std::size_t(strips.Count()), LevelCounts{});
    team.Run(strips.Count(), [&](int i) {
        if (team.GoOn())
            RevealStrip(grey, revealed.cells, strips[i], team, counts[std::size_t(i)]);
    });
    if (team.Stopped() || !JoinSeams(revealed.cells, strips, team, counts) || !team.GoOn())
        return false;
    ReachOf(counts, revealed.reach);
    return !ordered || Order(revealed, strips, team, counts);
}

} // namespace

bool Reveal(const cv::Mat& grey, StripTeam& team, RevealedLevels& revealed, int stripRows)
{
    return RevealInStrips(grey, team, revealed, stripRows, true);
}

bool RevealUnordered(const cv::Mat& grey, StripTeam& team, RevealedLevels& revealed)
{
    return RevealInStrips(grey, team, revealed, 0, false);
}

bool Reveal(const cv::Mat& grey, const std::function<bool()>& goOn, RevealedLevels& revealed)
{
    StripTeam team(goOn);
    return Reveal(grey, team, revealed);
}

cv::Mat RevealLevels(const cv::Mat& grey)
{
    const std::atomic<bool> never{false};
    return RevealLevels(grey, never);
}

cv::Mat RevealLevels(const cv::Mat& grey, const std::atomic<bool>& cancel)
{
    RevealedLevels revealed;
    if (!Reveal(
            grey, [&cancel] { return !cancel.load(std::memory_order_relaxed); }, revealed))
        return cv::Mat();
    cv::Mat levels(grey.size(), CV_16SC1);
    for (int y = 0; y < grey.rows; ++y) {
        const std::int16_t* level = revealed.LevelsOf(y);
        std::int16_t* out = levels.ptr<std::int16_t>(y);
        for (int x = 0; x < grey.cols; ++x)
            out[x] = level[2 * x];
    }
    return levels;
}
