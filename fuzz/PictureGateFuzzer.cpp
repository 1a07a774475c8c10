// Arbitrary bytes as a picture file: the gate must answer quickly and safely, and what it
// lets through must decode without a fault or a huge allocation.

#include "PictureGate.h"
#include "PictureReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{

// Decoding a picture the gate passes may rightly take long when it is large (a tiny file
// may declare 9999 × 9999); the fuzzer looks for faults, so it decodes the small ones.
constexpr int kMaxDecodedPixels = 512 * 512;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const PictureCheck check = CheckPictureBytes(data, size);
    if (check.verdict == PictureVerdict::Readable && check.size.area() <= kMaxDecodedPixels)
        DecodePicture(std::vector<unsigned char>(data, data + size));
    return 0;
}
