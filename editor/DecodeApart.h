// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ApartPicture.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A decoder we cannot bound from outside runs in a helper program of its own. A crafted
// HEIF file can ask its library for thousands of tiles, each decoded anew, behind a
// picture that declares a few pixels, or for thousands of items to read before it tells
// any size; nothing the library reports beforehand tells what the work will cost. In a
// helper, that cost is watched and ended, and a crash in the library ends only the
// helper. The helper is a program started afresh (posix_spawn), never a copy of the
// editor, so that no lock another of the editor's threads held comes with it.

/// Bytes the helper wrote, mapped into this process.
class ApartBytes
{
public:
    ApartBytes() = default;
    ApartBytes(std::shared_ptr<const unsigned char> memory, std::size_t size)
        : m_memory(std::move(memory)), m_size(size)
    {
    }
    const unsigned char* data() const { return m_memory.get(); }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

private:
    std::shared_ptr<const unsigned char> m_memory;
    std::size_t m_size = 0;
};

/// How a helper's run ended.
enum class ApartEnd
{
    Finished,
    /// Not started, ended with a failure, or wrote what does not hold together.
    Failed,
    /// Killed by a signal of its own (a crash), not by the watch.
    Crashed,
    /// Ended by the watch, past the limit named.
    OverCpu,
    OverWall,
    OverMemory,
    /// Declared a picture the game would never draw.
    OverDeclared,
};

/// What a helper declared and wrote: a size (0 × 0 when it declared none) and, when
/// asked to decode, the picture's rows of red, green, blue and alpha.
struct ApartPicture
{
    ApartEnd end = ApartEnd::Failed;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ApartBytes rgba;
};

using ApartBudget = std::function<ApartLimits(std::uint64_t pixels)>;

/// Runs `program` with `arguments` on the bytes given, held at every moment to the limits
/// `budget` gives for the picture it has declared so far, and within the kernel's limit
/// on its CPU time (RLIMIT_CPU), which ends it should this process not. Its declared
/// picture, and its pixels when it wrote them all and ended well; otherwise the way it
/// ended, with no pixels.
ApartPicture RunApart(const std::string& program, const std::vector<std::string>& arguments,
                      const unsigned char* data, std::size_t size, const ApartBudget& budget = DecodeLimits);

/// The helper program `name`, beside this program's own executable, as installed; from
/// the build tree, where it was built. Empty when there is none.
std::string HelperProgram(const std::string& name);

/// The CPU time the kernel allows a helper that has declared `pixels` pixels (whole
/// seconds, rounded up, with one to spare): the watch's limit should come first.
std::uint64_t KernelCpuSeconds(const ApartLimits& limits);
