// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileStamp.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace
{

void Write(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Rewritten in place, same size, its times put back as they were.
void RewriteKeepingTimes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    struct stat before
    {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    file.close();
    const timespec times[] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Longer than the system clock's tick, so that a change now has a later change time than
// the file's last one.
void PastATick()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

} // namespace

// Once the file has settled, its stamp stands for its bytes; every way of changing the
// file changes the stamp, and the bytes are read and found changed.
TEST(FileConfirmation_Holds, ASettledFilesStampCatchesEveryChange)
{
    const std::vector<unsigned char> bytes(100000, 7);
    std::vector<unsigned char> other = bytes;
    other[50000] = 8;
    const struct
    {
        const char* what;
        std::function<void(const std::string&)> change;
    } cases[] = {
        {"rewritten in place, same size and times",
         [&](const std::string& path) { RewriteKeepingTimes(path, other); }},
        {"another file renamed over it",
         [&](const std::string& path) {
             Write(path + ".new", other);
             std::filesystem::rename(path + ".new", path);
         }},
        {"grown", [](const std::string& path) { std::ofstream(path, std::ios::app) << 'x'; }},
        {"removed", [](const std::string& path) { std::filesystem::remove(path); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        TempFolder folder;
        const std::string path = folder.Path("foto.jpg");
        Write(path, bytes);
        PastATick();
        FileConfirmation confirmation(std::chrono::milliseconds(20));
        ASSERT_TRUE(confirmation.Holds(path, bytes));
        ASSERT_TRUE(confirmation.Holds(path, bytes)) << "from the stamp";
        PastATick();
        test.change(path);
        EXPECT_FALSE(confirmation.Holds(path, bytes));
        EXPECT_FALSE(confirmation.Holds(path, bytes));
    }
}

// How often the file is opened, as the system tells it.
class Opens
{
public:
    explicit Opens(const std::string& path) : m_fd(inotify_init1(IN_NONBLOCK))
    {
        EXPECT_GE(m_fd, 0);
        EXPECT_GE(inotify_add_watch(m_fd, path.c_str(), IN_OPEN), 0);
    }
    ~Opens() { ::close(m_fd); }
    int Count()
    {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + got;
                 at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
                count += (reinterpret_cast<inotify_event*>(at)->mask & IN_OPEN) != 0;
        return count;
    }

private:
    int m_fd;
};

// A file changed just before it is read may be changed again within the same tick, its
// stamp the same: until it has settled, it is read at every confirmation; once it has,
// it is not opened at all.
TEST(FileConfirmation_Holds, ReadsTheFileUntilItHasSettledAndNeverAfter)
{
    const std::vector<unsigned char> bytes(5000, 1);
    TempFolder folder;
    const std::string path = folder.Path("foto.jpg");
    Write(path, bytes);
    Opens opens(path);
    FileConfirmation unsettled(std::chrono::hours(1));
    // Counted after each: the system tells two like events in a row as one.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(unsettled.Holds(path, bytes));
        EXPECT_EQ(opens.Count(), 1) << "read every time";
    }
    PastATick();
    FileConfirmation settled(std::chrono::milliseconds(20));
    ASSERT_TRUE(settled.Holds(path, bytes));
    EXPECT_EQ(opens.Count(), 1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(settled.Holds(path, bytes));
        EXPECT_EQ(opens.Count(), 0) << "the stamp alone";
    }
    // The stamp stands for the bytes it was taken with, and for no others of their size.
    std::vector<unsigned char> other = bytes;
    other.back() = 2;
    EXPECT_FALSE(settled.Holds(path, other));
    EXPECT_EQ(opens.Count(), 1);
}

TEST(FileStamp_Of, NothingForAFileThatIsNot)
{
    TempFolder folder;
    EXPECT_FALSE(FileStamp::Of(folder.Path("nessuna.jpg")));
    const std::optional<FileStamp> stamp = FileStamp::Of(folder.Root().string());
    ASSERT_TRUE(stamp);
    EXPECT_EQ(*stamp, *FileStamp::Of(folder.Root().string()));
}
