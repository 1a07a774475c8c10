// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// A decoder we cannot bound from outside runs in a child process of its own. A crafted
// HEIF file can ask its library for thousands of tiles, each decoded anew, behind a
// picture that declares a few pixels; nothing the library reports before decoding tells
// what the decode will cost. In a child, that cost is watched and ended, and a crash in
// the library ends only the child.

/// What the child may spend: wall time from its start, and resident memory beyond what
/// it had when it started.
struct ApartLimits
{
    std::chrono::milliseconds time;
    std::uint64_t memory;
};

/// Bytes the child wrote, in memory it shared with this process.
class ApartBytes
{
public:
    ApartBytes() = default;
    ApartBytes(std::shared_ptr<unsigned char> memory, std::size_t size)
        : m_memory(std::move(memory)), m_size(size)
    {
    }
    const unsigned char* data() const { return m_memory.get(); }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

private:
    std::shared_ptr<unsigned char> m_memory;
    std::size_t m_size = 0;
};

/// Runs `work` in a child process, giving it `capacity` bytes of shared memory to fill;
/// `work` returns how many it filled, 0 for failure. Empty when the work fails, throws,
/// crashes, or passes either limit, in which case the child is killed.
///
/// The child is a copy of this process with only the calling thread: `work` must not wait
/// on anything another thread may hold, such as a thread pool of OpenCV's or Qt's, and
/// should call only the decoding library. Should it block all the same, the time limit
/// ends it.
ApartBytes RunApart(std::size_t capacity, ApartLimits limits,
                    const std::function<std::size_t(unsigned char* out, std::size_t capacity)>& work);

/// The limits for decoding a picture of `pixels` pixels: a second and 300 MB beyond what
/// an honest picture of that size costs its library.
ApartLimits DecodeLimits(std::uint64_t pixels);
