// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PrivateFolder.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
// A runtime folder of the test's own, as the session gives one.
class RuntimeFolder
{
public:
    // Stands in for the session's runtime folder, which must be open to its owner alone, hence the
    // permissions.
    RuntimeFolder()
    {
        fs::permissions(m_folder.Root(), fs::perms::owner_all, fs::perm_options::replace);
        const char* before = std::getenv("XDG_RUNTIME_DIR");
        // Copied before setenv, which may invalidate the pointer getenv gave.
        if (before != nullptr)
            m_before = before;
        setenv("XDG_RUNTIME_DIR", m_folder.Root().c_str(), 1);
    }
    ~RuntimeFolder()
    {
        // An empty earlier value counts as unset. This body runs before the members are destroyed,
        // so the variable stops naming the folder before the folder goes.
        if (m_before.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", m_before.c_str(), 1);
    }
    const fs::path& Root() const { return m_folder.Root(); }

private:
    TempFolder m_folder{"sagomario-runtime"};
    std::string m_before;
};
} // namespace

TEST(PrivateFolder_Life, IsTheOwnersAloneUnderTheRuntimeFolderAndGoesWithIt)
{
    const RuntimeFolder runtime;
    std::string path;
    {
        // The inner block ends this object's life, while its path is kept outside to look for
        // afterwards.
        const PrivateFolder folder;
        path = folder.Path();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(fs::path(path).parent_path(), runtime.Root());
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        // With something inside, removal has to take a whole tree and not just an empty folder.
        fs::create_directories(path + "/Config");
        std::ofstream(path + "/Config/Config.txt") << "x";
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::is_empty(runtime.Root()));
}

TEST(PrivateFolder_Leftovers, GoesWhenItsOwnerHasEndedAndStaysWhileItLives)
{
    const RuntimeFolder runtime;
    // Made by hand, so no living object owns it.
    const fs::path left = runtime.Root() / "sagomario-unpacked-AbC123";
    fs::create_directories(left / "Config");
    // Another program's, and a folder of the same look that is not a leftover.
    const fs::path other = runtime.Root() / "altro-programma";
    fs::create_directories(other);
    // Shares the beginning and the ending of a leftover's name, so only the middle part tells them
    // apart.
    const fs::path quiz = runtime.Root() / "sagomario-quiz-AbC123";
    fs::create_directories(quiz / "Config");
    // Has to exist before the clean-up runs, or nothing would show that folders in use are spared.
    const PrivateFolder living;
    PrivateFolder::RemoveLeftovers();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::is_directory(living.Path()));
    EXPECT_TRUE(fs::is_directory(other));
    EXPECT_TRUE(fs::is_directory(quiz / "Config"));
}
