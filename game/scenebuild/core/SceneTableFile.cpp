/*
 * Supplies the parts of the table format that do not depend on the row type: the byte shift, the
 * asset read and the limit on the row count.
 */
#include "game/scenebuild/core/SceneTableFile.h"

#include <algorithm>

#include "game/core/GameLog.h"
#include "game/level/ContentAsset.h"

namespace game {

namespace {

// The sum wraps at 256, so no byte value is lost.
std::string Shifted(std::string_view bytes, uint8_t offset) {
    std::string out(bytes);
    for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(static_cast<uint8_t>(c) + offset));
    return out;
}

}  // namespace

std::string SceneTableFile::Scramble(std::string_view plain) { return Shifted(plain, ScrambleOffset); }

std::string SceneTableFile::Unscramble(std::string_view stored) {
    // Adding 256 - ScrambleOffset completes a full turn: 200 is stored as 51, and 51 + 149 is 200
    // again.
    return Shifted(stored, static_cast<uint8_t>(256 - ScrambleOffset));
}

std::optional<std::string> SceneTableFile::LoadAsset(std::string_view address) { return LoadContentAsset(address); }

std::size_t SceneTableFile::CappedRowCount(int32_t count, std::size_t bytes, std::size_t cells) {
    const std::size_t rows = static_cast<std::size_t>(count);
    // Each cell needs at least its 2-byte length. For 64 bytes and 3 cells, 60 / 6 + 1 allows 11
    // rows.
    const std::size_t most = (bytes > 4 ? bytes - 4 : 0) / std::max<std::size_t>(2 * cells, 1) + 1;
    if (rows <= most) return rows;
    GameLog::LogErrorFormat("SceneTableFile: the row count {0} is more than {1} bytes can hold; reading {2} rows",
                            count, bytes, most);
    return most;
}

}  // namespace game
