// A fresh data folder under the temporary directory for the adapter's benchmarks: cache files can
// be written into its "QuillmarkCache" before Open puts the local store on it; everything goes
// when it does.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/storage/DataFolder.h"
#include "game/data/LocalStore.h"

class BenchDataFolder {
public:
    explicit BenchDataFolder(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root_ / "QuillmarkCache");
    }
    ~BenchDataFolder() {
        if (folder_) game::LocalStore::Close();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;

    void WriteCache(const std::string& name, const std::string& text) const {
        std::ofstream(root_ / "QuillmarkCache" / name) << text;
    }
    void Open() {
        folder_.emplace(root_);
        game::LocalStore::Init(*folder_);
    }

private:
    std::filesystem::path root_;
    std::optional<engine::DataFolder> folder_;
};
