#include "HugePages.h"

#include <sys/mman.h>

#include <cstdlib>

namespace
{

// Below this, the heap's own pages serve.
constexpr std::size_t kLeastMapped = 1 << 20;
// A step that OpenCV leaves to the allocator.
constexpr std::size_t kAutomaticStep = 0x7fffffff;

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
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    ::madvise(p, bytes, MADV_HUGEPAGE);
    return p;
}

void UnmapHugePages(void* pointer, std::size_t bytes)
{
    if (pointer == nullptr)
        return;
    if (bytes < kLeastMapped)
        std::free(pointer);
    else
        ::munmap(pointer, bytes);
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
