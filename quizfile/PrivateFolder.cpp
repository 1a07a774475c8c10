// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PrivateFolder.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// A name no other program, nor a folder of the user's, is likely to have: what has it,
// is the user's and is not locked is taken for a leftover and removed.
const char kPrefix[] = "sagomario-unpacked-";

bool IsOwnFolder(const std::string& path)
{
    struct stat info;
    return !path.empty() && lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid();
}

// The folder locked, and still the one of that name: a leftover's sweep may take a
// folder that was just made and not yet locked.
int LockSame(const std::string& path, int lockMode)
{
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat locked, named;
    if (flock(fd, lockMode) != 0 || fstat(fd, &locked) != 0 || lstat(path.c_str(), &named) != 0 ||
        locked.st_ino != named.st_ino || locked.st_dev != named.st_dev) {
        close(fd);
        return -1;
    }
    return fd;
}
} // namespace

PrivateFolder::PrivateFolder()
{
    for (int attempt = 0; attempt < 3 && m_lock < 0; ++attempt) {
        std::string name = Parent() + "/" + kPrefix + "XXXXXX";
        if (mkdtemp(name.data()) == nullptr)
            return;
        m_lock = LockSame(name, LOCK_EX | LOCK_NB);
        if (m_lock >= 0)
            m_path = name;
    }
}

PrivateFolder::~PrivateFolder()
{
    if (m_path.empty())
        return;
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
    close(m_lock);
}

std::string PrivateFolder::Parent()
{
    // The runtime folder is the user's alone and goes at logout; a crash leaves less there.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && IsOwnFolder(runtime))
        return runtime;
    const char* temporary = std::getenv("TMPDIR");
    std::error_code error;
    if (temporary != nullptr && temporary[0] == '/' && fs::is_directory(temporary, error))
        return temporary;
    return "/tmp";
}

void PrivateFolder::RemoveLeftovers()
{
    std::error_code error;
    for (fs::directory_iterator it(Parent(), error), end; !error && it != end; it.increment(error)) {
        const std::string path = it->path().string();
        if (it->path().filename().string().rfind(kPrefix, 0) != 0 || !IsOwnFolder(path))
            continue;
        const int fd = LockSame(path, LOCK_EX | LOCK_NB);
        if (fd < 0)
            continue;
        std::error_code ignored;
        fs::remove_all(path, ignored);
        close(fd);
    }
}
