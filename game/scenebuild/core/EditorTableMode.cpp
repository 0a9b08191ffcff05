/*
 * Reads a designers' sheet and writes a table's bytes for EditorTableMode::Rows. An empty result
 * from ReadSheet makes Rows return the shipped rows before it reaches WriteTable.
 */
#include "game/scenebuild/core/EditorTableMode.h"

#ifdef TRAYFALL_DEV

#include <system_error>

#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/level/EntityCatalog.h"

namespace game {

namespace fs = std::filesystem;

std::optional<std::vector<std::vector<std::string>>> EditorTableMode::ReadSheet(std::string_view sheet) {
    std::optional<SheetRows> rows = EntityCatalog::ReadSheetIn(fs::path(SheetFolder), sheet);
    if (!rows) GameLog::LogWarningFormat("EditorTableMode: no sheet {0} in {1}; the shipped table stays", std::string(sheet),
                                         std::string(SheetFolder));
    return rows;
}

// Rows returns the sheet's rows whether or not this write happens, so an overlong cell costs only
// the file, not the rows in use.
void EditorTableMode::WriteTable(std::string_view tableFile, const std::optional<std::string>& bytes) {
    const fs::path path = fs::path(TableFolder) / tableFile;
    if (!bytes) {
        GameLog::LogErrorFormat("EditorTableMode: {0} not written: a cell is longer than 65535 bytes", path.string());
        return;
    }
    // The error code overload keeps a failed folder creation from throwing.
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    GameUtil::WriteFile(path.string(), *bytes);
}

}  // namespace game

#endif  // TRAYFALL_DEV
