// ArchiveForm: the archive upload's multipart body, read from the file chunk by chunk on the HTTP
// client's worker so that the archive is never held in memory. The layout is the backend's own:
//   "--B\r\n" Content-Disposition: form-data; name="file"; filename="F" "\r\n\r\n" <file bytes>
//   then for userId, projectId, uploadCode: "\r\n--B\r\nContent-Disposition: form-data;
//   name=\"K\"\r\n\r\n" <value>, and the closing "\r\n--B--".
// The file part has no content-type line; B is the local time's tick count in lowercase hex.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/net/HttpTypes.h"

namespace Quillmark::config {

class ArchiveForm : public engine::HttpBodySource {
public:
    ArchiveForm(std::filesystem::path file, const std::string& fileName, const std::string& userId,
                const std::string& projectId, const std::string& uploadCode, std::string boundary = NewBoundary());
    ~ArchiveForm() override;
    ArchiveForm(const ArchiveForm&) = delete;
    ArchiveForm& operator=(const ArchiveForm&) = delete;

    static std::string NewBoundary();
    std::string ContentType() const { return "multipart/form-data; boundary=" + boundary_; }

    // Opens the file and measures it; the reason when it cannot.
    std::string Open() override;
    // The file's length plus the three text blocks.
    std::uint64_t Length() const override;
    // The head, the file in chunks of at most 4096 bytes, the fields, the closing. Throws when the
    // file ends before the length measured at Open.
    std::size_t Read(char* buffer, std::size_t capacity) override;

    // Once the transfer is over (on the main thread): whether Open succeeded, and closing the file.
    bool Opened() const { return opened_; }
    void Close();

    static constexpr std::size_t FileChunk = 4096;

private:
    std::size_t Copy(const std::string& block, char* buffer, std::size_t capacity);

    std::filesystem::path path_;
    std::string boundary_;
    std::string head_;
    std::string fields_;
    std::string closing_;
    std::FILE* file_ = nullptr;
    bool opened_ = false;
    std::uint64_t fileSize_ = 0;
    enum class Stage { Head, File, Fields, Closing, Done } stage_ = Stage::Head;
    std::uint64_t at_ = 0;  // bytes of the current stage already given
};

}  // namespace Quillmark::config
