// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecodeApart.h"

#include <PictureLimits.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace
{

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif
// The address sanitizer holds freed memory back for a while (256 MB by default), and its
// run-time takes some of its own, which a helper under it counts as its own.
constexpr std::uint64_t kSanitizerHeld = kAddressSanitizer ? 320ull << 20 : 0;

constexpr auto kPoll = std::chrono::milliseconds(2);

// A file descriptor closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

// What the kernel counts of a running process: CPU time over all its threads and
// resident bytes; zero for a process already gone.
struct Usage
{
    std::chrono::milliseconds cpu{0};
    std::uint64_t resident = 0;
};

Usage UsageOf(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    std::FILE* stat = std::fopen(path, "r");
    if (stat == nullptr)
        return {};
    char line[1024];
    const std::size_t length = std::fread(line, 1, sizeof line - 1, stat);
    std::fclose(stat);
    line[length] = '\0';
    // The program's name, in brackets, may hold spaces: the fields follow its last bracket.
    const char* fields = std::strrchr(line, ')');
    unsigned long long user = 0;
    unsigned long long system = 0;
    long long resident = 0;
    if (fields == nullptr ||
        std::sscanf(fields + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu %*d %*d %*d %*d %*d "
                                "%*d %*u %*u %lld",
                    &user, &system, &resident) != 3)
        return {};
    const long ticks = sysconf(_SC_CLK_TCK);
    Usage usage;
    usage.cpu = std::chrono::milliseconds((user + system) * 1000 / unsigned(ticks > 0 ? ticks : 100));
    usage.resident = resident > 0 ? std::uint64_t(resident) * std::uint64_t(sysconf(_SC_PAGESIZE)) : 0;
    return usage;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= std::size_t(written);
    }
    return lseek(fd, 0, SEEK_SET) == 0;
}

// The header as the helper last wrote it; no mark while it has written none.
ApartHeader ReadHeader(int fd)
{
    ApartHeader header{};
    if (pread(fd, &header, sizeof header, 0) != ssize_t(sizeof header) ||
        std::memcmp(header.mark, kApartMark, sizeof kApartMark) != 0)
        header = ApartHeader{};
    return header;
}

bool Declared(const ApartHeader& header)
{
    return std::memcmp(header.mark, kApartMark, sizeof kApartMark) == 0;
}

bool WithinLimits(const ApartHeader& header)
{
    return header.width > 0 && header.height > 0 && header.width < unsigned(kMaxSide) &&
           header.height < unsigned(kMaxSide) && std::uint64_t(header.width) * header.height <= kMaxPixels;
}

void LimitKernelCpu(pid_t child, std::uint64_t soft, std::uint64_t hard)
{
    const rlimit limit{rlim_t(soft), rlim_t(hard)};
    prlimit(child, RLIMIT_CPU, &limit, nullptr);
}

pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, int input, int output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The helper starts with no signal blocked or ignored, whatever the editor set.
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ) != 0)
        child = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

void Kill(pid_t child)
{
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
}

// Watches the helper until it ends, or ends it past the limits of what it has declared.
ApartEnd Await(pid_t child, int output, const ApartBudget& budget)
{
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t largest = KernelCpuSeconds(budget(kMaxPixels));
    std::uint64_t pixels = 0;
    // The kernel warns at the soft limit (SIGXCPU, which ends a helper that does not
    // catch it) and kills at the hard one; a helper may raise its soft limit up to the
    // hard one, never the hard one.
    LimitKernelCpu(child, KernelCpuSeconds(budget(0)), largest + 1);
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) {
            if (WIFSIGNALED(status))
                return WTERMSIG(status) == SIGXCPU ? ApartEnd::OverCpu : ApartEnd::Crashed;
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ApartEnd::Finished : ApartEnd::Failed;
        }
        if (ended < 0 && errno != EINTR)
            return ApartEnd::Failed; // no such child any more: nothing to wait for or end
        if (pixels == 0) {
            const ApartHeader header = ReadHeader(output);
            if (Declared(header)) {
                if (!WithinLimits(header)) {
                    Kill(child);
                    return ApartEnd::OverDeclared;
                }
                pixels = std::uint64_t(header.width) * header.height;
                const std::uint64_t seconds = KernelCpuSeconds(budget(pixels));
                LimitKernelCpu(child, seconds, seconds + 1);
            }
        }
        const ApartLimits limits = budget(pixels);
        const Usage usage = UsageOf(child);
        ApartEnd over = ApartEnd::Finished;
        if (usage.cpu > limits.cpu)
            over = ApartEnd::OverCpu;
        else if (usage.resident > limits.memory + kSanitizerHeld)
            over = ApartEnd::OverMemory;
        else if (std::chrono::steady_clock::now() - start > limits.wall)
            over = ApartEnd::OverWall;
        if (over != ApartEnd::Finished) {
            Kill(child);
            return over;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

// The pixels the helper wrote, once it finished: exactly the declared picture's.
ApartBytes MapPixels(int output, const ApartHeader& header)
{
    const std::uint64_t expected = std::uint64_t(header.width) * header.height * 4;
    struct stat written{};
    if (header.bytes != expected || fstat(output, &written) != 0 ||
        std::uint64_t(written.st_size) != sizeof(ApartHeader) + expected)
        return {};
    const std::size_t bytes = std::size_t(written.st_size);
    void* mapped = mmap(nullptr, bytes, PROT_READ, MAP_SHARED, output, 0);
    if (mapped == MAP_FAILED)
        return {};
    const std::shared_ptr<const unsigned char> base(static_cast<const unsigned char*>(mapped),
                                                    [bytes](const unsigned char* at) {
                                                        munmap(const_cast<unsigned char*>(at), bytes);
                                                    });
    return ApartBytes(std::shared_ptr<const unsigned char>(base, base.get() + sizeof(ApartHeader)),
                      std::size_t(expected));
}

} // namespace

std::uint64_t KernelCpuSeconds(const ApartLimits& limits)
{
    return std::uint64_t((limits.cpu.count() + 999) / 1000) + 1;
}

ApartPicture RunApart(const std::string& program, const std::vector<std::string>& arguments,
                      const unsigned char* data, std::size_t size, const ApartBudget& budget)
{
    ApartPicture picture;
    const Descriptor input(memfd_create("sagomario-file", MFD_CLOEXEC));
    const Descriptor output(memfd_create("sagomario-picture", MFD_CLOEXEC));
    if (program.empty() || input.get() < 0 || output.get() < 0 || !WriteAll(input.get(), data, size))
        return picture;
    const pid_t child = Spawn(program, arguments, input.get(), output.get());
    if (child < 0)
        return picture;
    picture.end = Await(child, output.get(), budget);
    const ApartHeader header = ReadHeader(output.get());
    if (picture.end != ApartEnd::Finished || !Declared(header) || !WithinLimits(header)) {
        if (picture.end == ApartEnd::Finished)
            picture.end = ApartEnd::Failed;
        return picture;
    }
    picture.width = header.width;
    picture.height = header.height;
    if (header.bytes == 0)
        return picture;
    picture.rgba = MapPixels(output.get(), header);
    if (picture.rgba.empty()) {
        picture = ApartPicture{};
        picture.end = ApartEnd::Failed;
    }
    return picture;
}

std::string HelperProgram(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = self.parent_path() / name;
        if (access(beside.c_str(), X_OK) == 0)
            return beside.string();
    }
#ifdef SAGOMARIO_BUILT_HELPERS
    // The tests and the fuzz targets are built in folders of their own.
    const std::filesystem::path built = std::filesystem::path(SAGOMARIO_BUILT_HELPERS) / name;
    if (access(built.c_str(), X_OK) == 0)
        return built.string();
#endif
    return {};
}
