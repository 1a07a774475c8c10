#pragma once

#include <opencv2/core/mat.hpp>

#include <cstddef>
#include <new>

// Memory for picture-sized buffers in pages of 2 MB where the system offers them: on a
// virtual machine, touching a fresh 4 KB page costs more than the work done on it, so a
// picture-sized buffer of small pages takes longer to fill than to compute. Freed blocks
// are kept, up to a limit, for the buffers of the next showing, which are of the same
// sizes: a block already touched costs nothing to fill again.

void* MapHugePages(std::size_t bytes);
void UnmapHugePages(void* pointer, std::size_t bytes);

/// For cv::Mat: set a Mat's `allocator` to this before `create`.
cv::MatAllocator* HugePageMatAllocator();

/// While alive, the images OpenCV makes on this thread's behalf come from huge pages: a
/// decoder's picture, Canny's work images. Other threads must not make images meanwhile
/// unless they name their allocator.
class HugePagesForImages
{
public:
    HugePagesForImages();
    ~HugePagesForImages();
    HugePagesForImages(const HugePagesForImages&) = delete;
    HugePagesForImages& operator=(const HugePagesForImages&) = delete;

private:
    cv::MatAllocator* m_previous;
};

/// While alive, blocks freed on this thread are given back at once, not kept: for a worker
/// whose buffers no showing asks for, and whose kept blocks would only add to the peak.
class HugePagesNotKept
{
public:
    HugePagesNotKept();
    ~HugePagesNotKept();
    HugePagesNotKept(const HugePagesNotKept&) = delete;
    HugePagesNotKept& operator=(const HugePagesNotKept&) = delete;

private:
    bool m_previous;
};

/// For std::vector; small blocks come from the heap as usual.
template <typename T>
struct HugePageAllocator
{
    using value_type = T;
    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n)
    {
        void* p = MapHugePages(n * sizeof(T));
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept { UnmapHugePages(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const HugePageAllocator<U>&) const noexcept
    {
        return true;
    }
    template <typename U>
    bool operator!=(const HugePageAllocator<U>&) const noexcept
    {
        return false;
    }
};
