/*
 * Supplies a multipart upload body piece by piece. The constructor builds the text blocks around
 * the file, Open opens and measures the file, and Read then walks the stages Head, File, Fields,
 * Closing and Done, with at_ as the offset inside the current one. Length adds up the same blocks,
 * so it counts the file's bytes only after Open has succeeded.
 */
#include "game/backend/sdk/config/ArchiveForm.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <stdexcept>
#include <system_error>

#include "engine/core/DateTime.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"

namespace Quillmark::config {

ArchiveForm::ArchiveForm(std::filesystem::path file, const std::string& fileName, const std::string& userId,
                         const std::string& projectId, const std::string& uploadCode, std::string boundary)
    : path_(std::move(file)), boundary_(std::move(boundary)) {
    head_ = "--" + boundary_ + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName + "\"\r\n\r\n";
    const std::pair<const char*, const std::string*> fields[] = {
        {"userId", &userId}, {"projectId", &projectId}, {"uploadCode", &uploadCode}};
    // Each field starts with the line break that ends the part before it, the first one ending the
    // file's bytes. An empty value still gets its part.
    for (const auto& [name, value] : fields)
        fields_ += "\r\n--" + boundary_ + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + *value;
    closing_ = "\r\n--" + boundary_ + "--";
}

// Covers a form whose Close never ran, such as one whose Open failed while measuring. Close sets
// file_ to null, so nothing is closed twice.
ArchiveForm::~ArchiveForm() {
    if (file_) std::fclose(file_);
}

std::string ArchiveForm::NewBoundary() { return fmt::format("{:x}", engine::DateTime::Now().Ticks()); }

std::string ArchiveForm::Open() {
    QuillmarkSdk::Log("### UploadArchive start reading archive file...");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return "### UploadArchive cannot open " + path_.string() + ": no such file";
    file_ = std::fopen(path_.c_str(), "rb");
    if (!file_) return "### UploadArchive cannot open " + path_.string() + ": " + std::strerror(errno);
    fileSize_ = std::filesystem::file_size(path_, ec);
    if (ec) return "### UploadArchive cannot measure " + path_.string() + ": " + ec.message();
    // Set last, so a file that opened but could not be measured still counts as not opened.
    opened_ = true;
    return {};
}

std::uint64_t ArchiveForm::Length() const { return head_.size() + fileSize_ + fields_.size() + closing_.size(); }

std::size_t ArchiveForm::Copy(const std::string& block, char* buffer, std::size_t capacity) {
    // Callers check that at_ is below the block's size, which keeps this subtraction from
    // wrapping.
    std::size_t n = std::min<std::size_t>(capacity, block.size() - at_);
    std::memcpy(buffer, block.data() + at_, n);
    at_ += n;
    return n;
}

std::size_t ArchiveForm::Read(char* buffer, std::size_t capacity) {
    auto next = [this](Stage stage) {
        stage_ = stage;
        at_ = 0;
    };
    // A finished stage loops on to the next one instead of returning 0, which is kept for the end
    // of the body or a zero capacity.
    while (capacity > 0) {
        switch (stage_) {
            case Stage::Head:
                if (at_ < head_.size()) return Copy(head_, buffer, capacity);
                next(Stage::File);
                break;
            case Stage::File: {
                // Stopping at the measured size keeps the body equal to Length even if the file
                // has grown since Open; an empty file goes straight to the fields.
                if (at_ >= fileSize_) {
                    next(Stage::Fields);
                    break;
                }
                // With a large buffer and full reads, a 10000-byte file goes out as 4096, 4096 and
                // 1808 bytes.
                std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>({capacity, FileChunk, fileSize_ - at_}));
                std::size_t n = std::fread(buffer, 1, want, file_);
                if (n == 0)
                    throw std::runtime_error("the archive file ended after " + std::to_string(at_) + " of its " +
                                             std::to_string(fileSize_) + " bytes");
                at_ += n;
                return n;
            }
            case Stage::Fields:
                if (at_ < fields_.size()) return Copy(fields_, buffer, capacity);
                next(Stage::Closing);
                break;
            case Stage::Closing:
                if (at_ < closing_.size()) {
                    std::size_t n = Copy(closing_, buffer, capacity);
                    if (at_ == closing_.size()) QuillmarkSdk::Log("### UploadArchive start send request...");
                    return n;
                }
                next(Stage::Done);
                break;
            case Stage::Done: return 0;
        }
    }
    return 0;
}

void ArchiveForm::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    QuillmarkSdk::Log("### UploadArchive close steam...");
}

}  // namespace Quillmark::config
