/*
 * Walks the chunks of a RIFF file until it has both the format and the data chunk, in either
 * order, skipping others by their stated size. No samples are read; the data chunk gives only a
 * byte count, which Seconds divides by the byte rate.
 */
#include "engine/audio/WavFormat.h"

#include <array>
#include <cstring>

namespace engine {

namespace {
// Joins bytes with the lowest first, whatever the machine's own order: 10 B1 02 00 in hex gives
// 0x0002B110, which is 176400.
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

std::optional<WavFormat> WavFormat::Read(std::istream& in, std::string& error) {
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    in.seekg(0, std::ios::beg);

    std::array<uint8_t, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavFormat format;
    bool haveFormat = false, haveData = false;
    std::streamoff at = 12;
    while (!(haveFormat && haveData)) {
        std::array<uint8_t, 8> header{};
        in.seekg(at);
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) break;
        uint32_t size = Le32(header.data() + 4);
        std::streamoff body = at + 8;
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<uint8_t, 16> fmt{};
            // Only the first 16 bytes are needed. A longer format chunk is accepted and its rest
            // is passed over by the seek to the next chunk.
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) {
                error = "the format chunk is truncated";
                return std::nullopt;
            }
            format.formatCode = Le16(fmt.data());
            format.channels = Le16(fmt.data() + 2);
            format.sampleRate = static_cast<int>(Le32(fmt.data() + 4));
            format.byteRate = Le32(fmt.data() + 8);
            format.bitsPerSample = Le16(fmt.data() + 14);
            haveFormat = true;
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            // Streamed files leave the size open (0xFFFFFFFF); a cut file holds less than it says.
            uint64_t available = fileSize > body ? static_cast<uint64_t>(fileSize - body) : 0;
            // With an open size, a body starting at 44 in a file of 1044 bytes counts as 1000
            // bytes.
            format.dataBytes = std::min<uint64_t>(size, available);
            haveData = true;
        }
        // A body at 20 with size 5 ends at 25, so the next header is read at 26.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    if (!haveFormat) error = "no format chunk";
    else if (!haveData) error = "no data chunk";
    else if (format.byteRate == 0 || format.channels == 0 || format.sampleRate == 0) error = "the format chunk has zero rates";
    else return format;
    return std::nullopt;
}

}  // namespace engine
