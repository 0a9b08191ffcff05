// SceneTableFile: the binary form of the home-renovation tables, written by the content tool (and
// by table-editing mode in developer builds) and read by the game's table loaders.
//
// A table is an int32 row count, then each row's cells in order, each cell a UInt16 byte count and
// that many bytes of UTF-8; little-endian, no header, padding or end marker. Every stored byte is
// the plain byte plus ScrambleOffset, modulo 256. The scrambling only keeps the shipped tables from
// reading as plain text: it is no protection, and player data is never stored this way.
//
// A table shorter than its count reads on as the byte buffer does (the failed cells come out
// empty), so the counted rows are still produced; a count larger than the bytes could hold at all
// is taken as the most they could hold, so a broken count cannot make millions of empty rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ByteBuffer.h"

namespace game {

class SceneTableFile {
public:
    SceneTableFile() = delete;

    static constexpr uint8_t ScrambleOffset = 0x6B;

    static std::string Scramble(std::string_view plain);
    static std::string Unscramble(std::string_view stored);

    // The stored bytes of the rows; none when a cell is longer than 65535 bytes or the table has
    // more rows than an int32 counts. The buffer is sized to the content.
    template <class Row>
    static std::optional<std::string> Write(const std::vector<Row>& rows) {
        std::size_t size = 4;
        for (const Row& row : rows)
            for (const auto& cell : row) size += 2 + std::string_view(cell).size();
        if (rows.size() > static_cast<std::size_t>(INT32_MAX) || size > UINT32_MAX) return std::nullopt;
        ByteBuffer buffer;
        buffer.Allocate(static_cast<uint32_t>(size));
        buffer.WriteInt(static_cast<int32_t>(rows.size()));
        for (const Row& row : rows)
            for (const auto& cell : row)
                if (!buffer.WriteString(cell)) return std::nullopt;
        return Scramble(buffer.ToArray());
    }

    // The rows of stored bytes, `N` cells each.
    template <std::size_t N>
    static std::vector<std::array<std::string, N>> Read(std::string_view stored) {
        std::vector<std::array<std::string, N>> rows;
        ByteBuffer buffer;
        buffer.SetData(Unscramble(stored));
        int32_t count = 0;
        if (!buffer.ReadInt(count) || count <= 0) return rows;
        rows.resize(CappedRowCount(count, stored.size(), N));
        for (auto& row : rows)
            for (std::string& cell : row) buffer.ReadString(cell);
        return rows;
    }

    // The rows of the table asset at `address` ("BinaryData/scene_data"); none when it is missing.
    template <std::size_t N>
    static std::vector<std::array<std::string, N>> Load(std::string_view address) {
        std::optional<std::string> stored = LoadAsset(address);
        return stored ? Read<N>(*stored) : std::vector<std::array<std::string, N>>{};
    }

private:
    static std::optional<std::string> LoadAsset(std::string_view address);
    // At most one row per 2 * cells bytes after the count, plus the row the data ends in.
    static std::size_t CappedRowCount(int32_t count, std::size_t bytes, std::size_t cells);
};

}  // namespace game
