#include "HugePages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace
{

constexpr std::size_t kMegabyte = 1 << 20;

// Resident memory of the process, in megabytes.
double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return -1;
}

// A block of this size, filled to its last byte: a block given out too small would fault.
void* Filled(std::size_t bytes)
{
    void* block = MapHugePages(bytes);
    EXPECT_NE(block, nullptr);
    if (block != nullptr)
        std::memset(block, 0x5A, bytes);
    return block;
}

} // namespace

TEST(HugePages_Kept, AFreedBlockServesTheNextRequestThatFitsIt)
{
    void* first = Filled(10 * kMegabyte);
    UnmapHugePages(first, 10 * kMegabyte);
    const struct
    {
        const char* what;
        std::size_t bytes;
        bool reused;
    } cases[] = {
        {"the same size", 10 * kMegabyte, true},
        {"a little less", 9 * kMegabyte + 12345, true},
        {"a little more: rounded up, more pages", 10 * kMegabyte + 1, false},
        {"less than half: a fresh block", 3 * kMegabyte, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        void* block = Filled(c.bytes);
        EXPECT_EQ(block == first, c.reused);
        UnmapHugePages(block, c.bytes);
    }
    // Given out for less, the block still goes back whole: a full-size request gets it.
    void* again = Filled(10 * kMegabyte);
    EXPECT_EQ(again, first);
    UnmapHugePages(again, 10 * kMegabyte);
}

TEST(HugePages_Kept, NotKeptWhereTheThreadSaysSo)
{
    // A size no other test here frees, so that only this block could come back.
    const std::size_t bytes = 14 * kMegabyte;
    auto* first = static_cast<unsigned char*>(MapHugePages(bytes));
    ASSERT_NE(first, nullptr);
    std::memset(first, 0xA7, bytes);
    {
        const HugePagesNotKept notKept;
        UnmapHugePages(first, bytes);
    }
    // Given back: the next block of that size is fresh, zero, whatever its address.
    auto* again = static_cast<unsigned char*>(MapHugePages(bytes));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again[bytes - 1], 0);
    UnmapHugePages(again, bytes);
    // Freed as usual, it is kept, and comes back as it was left.
    auto* kept = static_cast<unsigned char*>(MapHugePages(bytes));
    EXPECT_EQ(kept, again);
    EXPECT_EQ(kept[bytes - 1], 0);
    UnmapHugePages(kept, bytes);
}

TEST(HugePages_Kept, FreedMemoryKeptStaysBounded)
{
    const double before = ResidentMegabytes();
    std::vector<void*> blocks;
    for (int i = 0; i < 16; ++i)
        blocks.push_back(Filled(32 * kMegabyte));
    for (void* block : blocks)
        UnmapHugePages(block, 32 * kMegabyte);
    // 512 MB were touched; what stays is the limit on kept blocks and what a sanitizer's
    // shadow of the touched memory adds, well under half of it.
    EXPECT_LT(ResidentMegabytes() - before, 256);
}
