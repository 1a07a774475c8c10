// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureBytes.h"
#include "PictureBudget.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

namespace
{

// Bytes in memory that count the reads made of them.
class CountedBytes : public PictureBytes
{
public:
    explicit CountedBytes(std::size_t size) : m_data(size)
    {
        std::iota(m_data.begin(), m_data.end(), static_cast<unsigned char>(0));
    }
    std::uint64_t Size() const override { return m_data.size(); }
    std::size_t Read(std::uint64_t at, void* out, std::size_t count) override
    {
        ++reads;
        return MemoryBytes(m_data.data(), m_data.size()).Read(at, out, count);
    }
    unsigned char At(std::uint64_t at) const { return m_data[at]; }
    int reads = 0;

private:
    std::vector<unsigned char> m_data;
};

} // namespace

// Reads near one another come from one read of the file; a read outside the window, or
// across its end, reads again from where it starts; a read past the file's end fails.
TEST(PictureBytes_Window, ServesNearbyReadsFromOneRead)
{
    CountedBytes file(1000);
    ReadWindow window(file, 64);
    struct Case
    {
        std::uint64_t at;
        std::size_t count;
        bool read;
        int readsAfter;
    };
    const Case cases[] = {
        {0, 8, true, 1},    {8, 8, true, 1},     {56, 8, true, 1}, // within the first window
        {60, 8, true, 2}, // across its end: read again
        {10, 4, true, 3}, // behind the window
        {990, 10, true, 4}, {996, 4, true, 4}, // the file's last bytes
        {995, 8, false, 5}, {1000, 1, false, 6}, // past the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at << ", " << c.count << " bytes");
        std::vector<unsigned char> out(c.count, 0xEE);
        EXPECT_EQ(window.Read(c.at, out.data(), c.count), c.read);
        EXPECT_EQ(file.reads, c.readsAfter);
        if (c.read)
            for (std::size_t i = 0; i < c.count; ++i)
                ASSERT_EQ(out[i], file.At(c.at + i)) << "byte " << i;
    }
}

// Only a regular file within the cap on a picture file's size is read, whole; anything
// else leaves nothing behind from an earlier read.
TEST(PictureBytes_ReadPictureFile, OnlyARegularFileWithinTheCap)
{
    TempFolder folder;
    const std::string small = folder.WriteBytes("foto.jpg", std::vector<unsigned char>{1, 2, 3});
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(ReadPictureFile(small, bytes));
    EXPECT_EQ(bytes, (std::vector<unsigned char>{1, 2, 3}));

    // Sparse: the size is declared, and nothing of it needs reading to be refused.
    const std::string overCap = folder.Path("troppo.jpg");
    std::ofstream(overCap).close();
    ASSERT_EQ(::truncate(overCap.c_str(), off_t(kMaxPictureFileBytes + 1)), 0);
    const std::string fifo = folder.Path("tubo.jpg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {overCap, fifo, folder.Path(""), folder.Path("nessuna.jpg")}) {
        SCOPED_TRACE(path);
        bytes = {9, 9};
        EXPECT_FALSE(ReadPictureFile(path, bytes));
        EXPECT_TRUE(bytes.empty());
    }
}
