// The archive transfers of HttpTools: unscrambled exchanges on the shared client.
#include <charconv>
#include <chrono>

#include "game/backend/sdk/config/ArchiveForm.h"
#include "game/backend/sdk/config/HttpTools.h"

namespace Quillmark {
namespace {

// Set on uploads in place of the configured request timeout that Post uses.
constexpr std::chrono::milliseconds kUploadTimeout{30000};

// The reply's first line, as a line reader gives it.
std::string FirstLine(const std::string& body) { return body.substr(0, body.find_first_of("\r\n")); }

}  // namespace

// Reads the whole text or nothing: " 200\r\n" gives 200, while "200x", an empty text and
// 2147483648, which does not fit an int32, give no value.
std::optional<std::int32_t> HttpTools::ParseCode(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void HttpTools::Upload_Request(const std::string& url, const std::filesystem::path& file, const std::string& fileName,
                               const std::string& userId, const std::string& projectId, const std::string& uploadCode,
                               std::function<void(const UploadOutcome& outcome)> done) {
    // Shared between the request, which reads from it, and the completion, which closes it, so it
    // lives until both are done with it.
    auto form = std::make_shared<config::ArchiveForm>(file, fileName, userId, projectId, uploadCode);
    engine::HttpRequest request = engine::HttpRequest::Stream(url, form, form->ContentType());
    request.Timeout = kUploadTimeout;
    auto refused = Exchange(std::move(request), [form, done](const engine::HttpResult& result) {
        // Open failed, so no body was sent and the result's message is reported as the error. A
        // file handle left from a failed measurement is closed by the form's destructor.
        if (!form->Opened()) {
            done({.Error = result.ErrorMessage, .Reply = {}});
            return;
        }
        UploadOutcome outcome;
        // A failed exchange is only logged: the outcome then has neither an error nor a reply, and
        // callers tell it by the empty Reply.
        if (result.Ok()) {
            QuillmarkSdk::Log("### UploadArchive start parse response...");
            outcome.Reply = FirstLine(result.Body);
        } else {
            QuillmarkSdk::Log("### UploadArchive error..." + std::string(engine::HttpErrorKindName(result.Error)) + " " +
                              result.ErrorMessage);
        }
        form->Close();
        done(outcome);
    });
    // The completion does not run for a refused exchange, so the reason is delivered from here,
    // before Upload_Request returns.
    if (refused) done({.Error = *refused, .Reply = {}});
}

std::optional<std::string> HttpTools::Download_Archive(const std::string& url, const Parameters& parameters,
                                                       const std::filesystem::path& target, Exchanged done) {
    engine::HttpRequest request =
        engine::HttpRequest::Post(url, FormatPostParameters(parameters, "application/json"), "application/json");
    request.SaveTo = target;
    // Both the status and the "code" header must say success. A reply with status 200 and code
    // "500", or without the header, is not saved; a code that does not parse compares unequal to
    // 200.
    request.SaveWhen = [](int status, const engine::HttpHeaders& headers) {
        const std::string* code = engine::FindHeader(headers, "code");
        return status >= 200 && status <= 299 && code && ParseCode(*code) == 200;
    };
    return Exchange(std::move(request), std::move(done));
}

}  // namespace Quillmark
