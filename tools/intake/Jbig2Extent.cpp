#include "Jbig2Extent.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

namespace {

constexpr std::uint8_t PageInformation = 48;
// Segments that begin with a region's width and height: text, halftone, generic and
// refinement regions, intermediate or immediate.
constexpr std::uint8_t RegionTypes[] = {4, 6, 7, 20, 22, 23, 36, 38, 39, 40, 42, 43};
constexpr std::uint32_t UnknownLength = 0xFFFFFFFF;
// Enough for the headers that matter; the walk ends earlier where the data does.
constexpr int MostSegments = 1024;

class TReader {
public:
    explicit TReader(std::string_view data) : Data(data) {}

    bool Has(std::size_t bytes) const { return Data.size() - At >= bytes; }
    void Skip(std::size_t bytes) { At += bytes; }
    std::uint32_t Read(int bytes)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | static_cast<std::uint8_t>(Data[At++]);
        return value;
    }

private:
    std::string_view Data;
    std::size_t At = 0;
};

} // namespace

long long Jbig2MostPixels(std::string_view data)
{
    TReader reader(data);
    long long most = 0;
    for (int segment = 0; segment < MostSegments && reader.Has(6); ++segment) {
        const std::uint32_t number = reader.Read(4);
        const std::uint8_t flags = static_cast<std::uint8_t>(reader.Read(1));
        const std::uint8_t referred = static_cast<std::uint8_t>(reader.Read(1));
        // The long form of the referred-to count takes a bit for each segment; such a header
        // is left unread, and so is everything after it.
        if ((referred >> 5) == 7)
            break;
        const int numberBytes = number <= 256 ? 1 : number <= 65536 ? 2 : 4;
        const std::size_t rest =
            static_cast<std::size_t>(referred >> 5) * numberBytes + ((flags & 0x40) ? 4 : 1);
        if (!reader.Has(rest + 4))
            break;
        reader.Skip(rest);
        const std::uint32_t length = reader.Read(4);
        const std::uint8_t type = flags & 0x3F;
        const bool sized =
            type == PageInformation ||
            std::find(std::begin(RegionTypes), std::end(RegionTypes), type) != std::end(RegionTypes);
        if (sized && reader.Has(8)) {
            TReader size = reader;
            const std::uint64_t width = size.Read(4);
            const std::uint64_t height = size.Read(4);
            // A striped page's height is unknown; it grows a stripe at a time.
            if (!(type == PageInformation && height == UnknownLength))
                most = std::max(most,
                                static_cast<long long>(std::min<std::uint64_t>(width * height, LLONG_MAX)));
        }
        if (length == UnknownLength || !reader.Has(length))
            break;
        reader.Skip(length);
    }
    return most;
}
