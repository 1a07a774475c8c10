// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RevealLevels.h"

#include "OutlinePixels.h"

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

namespace
{

// Canny's fixed-point tangent of 22.5 degrees.
constexpr int kShift = 15;
constexpr int kTan22 = int(0.4142135623730950488016887242097 * (1 << kShift) + 0.5);

// A pixel's pair in the framed cells: side by side, what spreading looks at of a neighbour.
struct Cell
{
    std::int16_t cap; // m - 1 capped at the top level; -1: no local maximum
    std::int16_t best; // the widest path found so far; -1: none yet
};
static_assert(sizeof(Cell) == 2 * sizeof(std::int16_t), "a cell is one CV_16SC2 element");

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

// The 3 x 3 Sobel derivatives of one row, the picture's border replicated, and their
// L1 magnitude; the magnitude row is framed by zeros, as Canny frames it.
void Gradient(GreyRows& grey, int y, std::int16_t* dx, std::int16_t* dy, int* magnitude)
{
    const int last = grey.Columns() - 1;
    const std::uint8_t* above = grey.Row(std::max(y - 1, 0));
    const std::uint8_t* row = grey.Row(y);
    const std::uint8_t* below = grey.Row(std::min(y + 1, grey.Rows() - 1));
    for (int x = 0; x <= last; ++x) {
        const int left = std::max(x - 1, 0);
        const int right = std::min(x + 1, last);
        const int gx =
            (above[right] - above[left]) + 2 * (row[right] - row[left]) + (below[right] - below[left]);
        const int gy =
            (below[left] + 2 * below[x] + below[right]) - (above[left] + 2 * above[x] + above[right]);
        dx[x] = std::int16_t(gx);
        dy[x] = std::int16_t(gy);
        magnitude[x + 1] = std::abs(gx) + std::abs(gy);
    }
    magnitude[0] = 0;
    magnitude[last + 2] = 0;
}

// Canny's non-maximum suppression: a pixel stays when its magnitude is above its two
// neighbours' across the gradient, in one of four directions; along the two axes, at
// least the one after is enough.
bool LocalMaximum(int m, int xs, int ys, const int* previous, const int* current, const int* next, int j)
{
    const int x = std::abs(xs);
    const int y = std::abs(ys) << kShift;
    const int tan22x = x * kTan22;
    if (y < tan22x)
        return m > current[j - 1] && m >= current[j + 1];
    const int tan67x = tan22x + (x << (kShift + 1));
    if (y > tan67x)
        return m > previous[j] && m >= next[j];
    const int s = (xs ^ ys) < 0 ? -1 : 1;
    return m > previous[j - s] && m > next[j + s];
}

// Marks the local maxima of a magnitude above 0 with their caps and their seed levels.
void MarkMaxima(const cv::Mat& picture, cv::Mat& cells, const std::function<bool()>& goOn)
{
    GreyRows grey(picture);
    const int columns = picture.cols;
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
    Gradient(grey, 0, dxNow, dyNow, current);
    for (int y = 0; y < picture.rows; ++y) {
        if ((y & 15) == 0 && !goOn())
            return;
        if (y + 1 < picture.rows)
            Gradient(grey, y + 1, dxNext, dyNext, next);
        else
            std::fill(next, next + columns + 2, 0);
        Cell* cell = cells.ptr<Cell>(y + 1) + 1;
        for (int x = 0; x < columns; ++x) {
            const int m = current[x + 1];
            if (m <= 0 || !LocalMaximum(m, dxNow[x], dyNow[x], previous, current, next, x + 1))
                continue;
            const int below = m - 1;
            cell[x] = {std::int16_t(std::min(below, kTopLevel)),
                       std::int16_t(std::min(below / 3, kTopLevel))};
        }
        std::swap(previous, current);
        std::swap(current, next);
        std::swap(dxNow, dxNext);
        std::swap(dyNow, dyNext);
    }
}

// What a pixel carries on to a neighbour: the level of the path through it.
inline void Raise(Cell& cell, int level)
{
    if (level > cell.best)
        cell.best = std::int16_t(std::min(level, int(cell.cap)));
}

// Whether a pixel can still raise this neighbour.
inline bool CanRaise(const Cell& from, const Cell& to)
{
    return to.best < from.best && to.best < to.cap;
}

using Stack = std::vector<std::uint32_t>;

// Down: each pixel takes what its neighbours above and on the left carry.
bool SpreadDown(cv::Mat& cells, const std::function<bool()>& goOn)
{
    for (int y = 0; y < cells.rows - 2; ++y) {
        if ((y & 63) == 0 && !goOn())
            return false;
        const Cell* above = cells.ptr<Cell>(y) + 1;
        Cell* row = cells.ptr<Cell>(y + 1) + 1;
        for (int x = 0; x < cells.cols - 2; ++x) {
            if (row[x].cap < 0)
                continue;
            Raise(row[x], std::max({above[x - 1].best, above[x].best, above[x + 1].best, row[x - 1].best}));
        }
    }
    return true;
}

// Back up: each pixel takes what its neighbours below and on the right carry. What it
// could still pass on to those waits on the stack.
bool SpreadUp(cv::Mat& cells, Stack& stack, const std::function<bool()>& goOn)
{
    const Cell* framed = cells.ptr<Cell>(0);
    for (int y = cells.rows - 3; y >= 0; --y) {
        if ((y & 63) == 0 && !goOn())
            return false;
        Cell* row = cells.ptr<Cell>(y + 1) + 1;
        const Cell* below = cells.ptr<Cell>(y + 2) + 1;
        for (int x = cells.cols - 3; x >= 0; --x) {
            Cell& cell = row[x];
            if (cell.cap < 0)
                continue;
            Raise(cell, std::max({row[x + 1].best, below[x - 1].best, below[x].best, below[x + 1].best}));
            if (CanRaise(cell, row[x + 1]) || CanRaise(cell, below[x - 1]) || CanRaise(cell, below[x]) ||
                CanRaise(cell, below[x + 1]))
                stack.push_back(std::uint32_t(&cell - framed));
        }
    }
    return true;
}

// The paths that turn back, followed from the stack: last in, first out, a path goes on
// along the picture's memory rather than fanning out across it. Whatever is raised is
// stacked again, so each pixel passes its last level on.
bool FinishPaths(cv::Mat& cells, Stack& stack, const std::function<bool()>& goOn)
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
            Cell& q = framed[std::ptrdiff_t(p) + offset];
            if (CanRaise(cell, q)) {
                q.best = std::int16_t(std::min(cell.best, q.cap));
                stack.push_back(std::uint32_t(std::ptrdiff_t(p) + offset));
            }
        }
    }
    return true;
}

bool Spread(cv::Mat& cells, const std::function<bool()>& goOn)
{
    Stack stack;
    stack.reserve(std::size_t(cells.rows) * std::size_t(cells.cols) / 8);
    return SpreadDown(cells, goOn) && SpreadUp(cells, stack, goOn) && FinishPaths(cells, stack, goOn);
}

// Calls visit(x, y, level) for each pixel some threshold shows, row by row, checking in.
template <typename Visit>
bool ForEachShown(const RevealedLevels& revealed, const std::function<bool()>& goOn, Visit&& visit)
{
    for (int y = 0; y < revealed.cells.rows - 2; ++y) {
        if ((y & 63) == 0 && !goOn())
            return false;
        const std::int16_t* level = revealed.LevelsOf(y);
        for (int x = 0; x < revealed.cells.cols - 2; ++x)
            if (level[2 * x] >= 0)
                visit(x, y, std::size_t(level[2 * x]));
    }
    return true;
}

// The pixels in falling level order, sorted by counting.
bool Order(RevealedLevels& revealed, const std::function<bool()>& goOn)
{
    std::array<std::uint32_t, kTopLevel + 1> count{};
    if (!ForEachShown(revealed, goOn, [&](int, int, std::size_t level) { ++count[level]; }))
        return false;
    auto& reach = revealed.reach;
    reach[kTopLevel + 1] = 0;
    for (int t = kTopLevel; t >= 0; --t)
        reach[std::size_t(t)] = reach[std::size_t(t) + 1] + count[std::size_t(t)];
    std::array<std::uint32_t, kTopLevel + 1> next{};
    for (int t = 0; t <= kTopLevel; ++t)
        next[std::size_t(t)] = reach[std::size_t(t) + 1];
    revealed.order.resize(reach[0]);
    std::uint32_t* order = revealed.order.data();
    return ForEachShown(revealed, goOn,
                        [&](int x, int y, std::size_t level) { order[next[level]++] = PackPixel(x, y); });
}

} // namespace

bool Reveal(const cv::Mat& grey, const std::function<bool()>& goOn, RevealedLevels& revealed)
{
    CV_Assert((grey.type() == CV_8UC1 || grey.type() == CV_8UC3) && grey.cols < kLargestPackedSide &&
              grey.rows < kLargestPackedSide);
    revealed.cells.create(grey.rows + 2, grey.cols + 2, CV_16SC2);
    revealed.cells.setTo(cv::Scalar::all(-1));
    revealed.order.clear();
    revealed.reach.fill(0);
    bool going = true;
    const std::function<bool()> checkIn = [&] { return going = going && goOn(); };
    MarkMaxima(grey, revealed.cells, checkIn);
    if (!checkIn() || !Spread(revealed.cells, checkIn) || !checkIn())
        return false;
    return Order(revealed, checkIn);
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
