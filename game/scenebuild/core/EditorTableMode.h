// EditorTableMode (developer builds only): while IsOn, the node, scene and talk tables load from the
// designers' sheets instead of the shipped assets, and each sheet read is written back as the
// table's binary file for the content folder. A sheet is read from its CSV export
// "SceneBuild/ExcelFile/<sheet stem>.csv" under the working folder with the level tools' sheet
// reader; its first row holds the column titles. A sheet that is not there leaves the shipped rows
// in use and writes nothing, so a missing export never empties a table.
#pragma once

#ifdef TRAYFALL_DEV

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/scenebuild/core/SceneTableFile.h"

namespace game {

class EditorTableMode {
public:
    EditorTableMode() = delete;

    static inline bool IsOn = false;

    static constexpr std::string_view SheetFolder = "SceneBuild/ExcelFile";
    static constexpr std::string_view TableFolder = "SceneBuild/Resources/BinaryData";
    static constexpr std::string_view NodeSheet = "建造配置_策划填.xlsx";
    static constexpr std::string_view SceneSheet = "场景配置信息.xlsx";
    static constexpr std::string_view TalkSheet = "对话数据表.xlsx";

    // The sheet's rows when the mode is on and the sheet is there, after writing them to
    // TableFolder/<tableFile>; otherwise `shipped`.
    template <std::size_t N>
    static std::vector<std::array<std::string, N>> Rows(std::string_view sheet, std::string_view tableFile,
                                                        std::vector<std::array<std::string, N>> shipped) {
        if (!IsOn) return shipped;
        std::optional<std::vector<std::vector<std::string>>> cells = ReadSheet(sheet);
        if (!cells) return shipped;
        std::vector<std::array<std::string, N>> rows;
        for (std::size_t r = 1; r < cells->size(); ++r) {
            std::array<std::string, N>& row = rows.emplace_back();
            for (std::size_t c = 0; c < N && c < (*cells)[r].size(); ++c) row[c] = std::move((*cells)[r][c]);
        }
        WriteTable(tableFile, SceneTableFile::Write(rows));
        return rows;
    }

private:
    static std::optional<std::vector<std::vector<std::string>>> ReadSheet(std::string_view sheet);
    static void WriteTable(std::string_view tableFile, const std::optional<std::string>& bytes);
};

}  // namespace game

#endif  // TRAYFALL_DEV
