#include "HugePages.h"

#include <sys/mman.h>

#include <cstdlib>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace
{

// Below this, the heap's own pages serve.
constexpr std::size_t kLeastMapped = 1 << 20;
// A step that OpenCV leaves to the allocator.
constexpr std::size_t kAutomaticStep = 0x7fffffff;
// Blocks come in whole huge pages.
constexpr std::size_t kHugePage = 2 << 20;
// Freed blocks kept for the next picture, at most this much in all: pictures of one size
// follow one another (the decoded picture, its grey, Canny's work images, the worker's),
// and a block already touched costs nothing to fill again.
constexpr std::size_t kMostKeptBytes = 64 << 20;

struct KeptBlock
{
    void* pointer;
    std::size_t bytes;
};

// The blocks in use, with their sizes, and the freed ones kept.
class KeptBlocks
{
public:
    void* Map(std::size_t bytes)
    {
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        std::size_t size = rounded;
        void* p = Take(rounded, size);
        if (p == nullptr) {
            p = ::mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED)
                return nullptr;
            ::madvise(p, rounded, MADV_HUGEPAGE);
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_inUse[p] = size;
        return p;
    }

    // Keeps the block, giving up the oldest ones beyond the limit; or gives it up at once.
    void Unmap(void* pointer, bool keep)
    {
        std::deque<KeptBlock> dropped;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            const auto used = m_inUse.find(pointer);
            if (used == m_inUse.end())
                return;
            const KeptBlock block{pointer, used->second};
            m_inUse.erase(used);
            if (keep) {
                m_blocks.push_back(block);
                m_kept += block.bytes;
            } else {
                dropped.push_back(block);
            }
            while (m_kept > kMostKeptBytes) {
                dropped.push_back(m_blocks.front());
                m_kept -= m_blocks.front().bytes;
                m_blocks.pop_front();
            }
        }
        for (const KeptBlock& block : dropped)
            ::munmap(block.pointer, block.bytes);
    }

private:
    // The smallest kept block that holds this many bytes without wasting as many again.
    void* Take(std::size_t bytes, std::size_t& size)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The latest freed first: its pages are the likeliest to be in the caches still.
        auto best = m_blocks.end();
        for (auto block = m_blocks.end(); block != m_blocks.begin();) {
            --block;
            if (block->bytes >= bytes && (best == m_blocks.end() || block->bytes < best->bytes))
                best = block;
        }
        if (best == m_blocks.end() || best->bytes >= 2 * bytes + kHugePage)
            return nullptr;
        void* pointer = best->pointer;
        size = best->bytes;
        m_kept -= best->bytes;
        m_blocks.erase(best);
        return pointer;
    }

    std::mutex m_mutex;
    std::unordered_map<void*, std::size_t> m_inUse;
    std::deque<KeptBlock> m_blocks;
    std::size_t m_kept = 0;
};

// Set while a HugePagesNotKept lives on the thread.
thread_local bool t_notKept = false;

KeptBlocks& TheKeptBlocks()
{
    // Never destroyed: images may be freed while the program ends.
    static KeptBlocks* blocks = new KeptBlocks;
    return *blocks;
}

class HugeMatAllocator : public cv::MatAllocator
{
public:
    cv::UMatData* allocate(int dims, const int* sizes, int type, void* data0, std::size_t* step,
                           cv::AccessFlag, cv::UMatUsageFlags) const override
    {
        std::size_t total = CV_ELEM_SIZE(type);
        for (int i = dims - 1; i >= 0; --i) {
            if (step != nullptr) {
                if (data0 != nullptr && step[i] != kAutomaticStep)
                    total = step[i];
                else
                    step[i] = total;
            }
            total *= std::size_t(sizes[i]);
        }
        auto* data = static_cast<uchar*>(data0 != nullptr ? data0 : MapHugePages(total));
        if (data == nullptr)
            CV_Error(cv::Error::StsNoMem, "out of memory");
        auto* u = new cv::UMatData(this);
        u->data = u->origdata = data;
        u->size = total;
        if (data0 != nullptr)
            u->flags |= cv::UMatData::USER_ALLOCATED;
        return u;
    }

    bool allocate(cv::UMatData* u, cv::AccessFlag, cv::UMatUsageFlags) const override
    {
        return u != nullptr;
    }

    void deallocate(cv::UMatData* u) const override
    {
        if (u == nullptr)
            return;
        if (!(u->flags & cv::UMatData::USER_ALLOCATED))
            UnmapHugePages(u->origdata, u->size);
        delete u;
    }
};

} // namespace

void* MapHugePages(std::size_t bytes)
{
    if (bytes < kLeastMapped)
        return std::malloc(bytes == 0 ? 1 : bytes);
    return TheKeptBlocks().Map(bytes);
}

void UnmapHugePages(void* pointer, std::size_t bytes)
{
    if (pointer == nullptr)
        return;
    if (bytes < kLeastMapped)
        std::free(pointer);
    else
        TheKeptBlocks().Unmap(pointer, !t_notKept);
}

cv::MatAllocator* HugePageMatAllocator()
{
    static HugeMatAllocator allocator;
    return &allocator;
}

HugePagesForImages::HugePagesForImages() : m_previous(cv::Mat::getDefaultAllocator())
{
    cv::Mat::setDefaultAllocator(HugePageMatAllocator());
}

HugePagesForImages::~HugePagesForImages()
{
    cv::Mat::setDefaultAllocator(m_previous);
}

HugePagesNotKept::HugePagesNotKept() : m_previous(t_notKept)
{
    t_notKept = true;
}

HugePagesNotKept::~HugePagesNotKept()
{
    t_notKept = m_previous;
}
