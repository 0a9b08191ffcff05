/*
 * Runs HTTP requests with curl's multi interface on one worker thread and delivers each outcome
 * through queue_. Send stores the callback in the shared HttpCallbacks and puts the transfer in
 * incoming_; Run prepares it, lets curl drive it through the On... functions, and passes what
 * Finish returns to Post. The task Post queues takes the callback out of the map and calls it.
 * Cancel takes from the same map, so whichever comes first delivers and the other finds nothing.
 * Once a transfer is handed over, curl handles are touched by the worker alone, apart from
 * curl_multi_wakeup.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

// Held by shared_ptr both by the client and by the tasks it queues, so a task that runs after the
// client is destroyed still finds a valid Mutex and sees Closed.
struct HttpCallbacks {
    struct Waiting {
        HttpClient::Callback Done;
        std::string Label;  // "GET scheme://host/path", for the log: never the query
    };
    std::mutex Mutex;
    std::unordered_map<HttpRequestId, Waiting> ById;
    bool Closed = false;

    // Removes the entry as it returns it, so a second call for the same id gets nothing and a
    // callback cannot be delivered twice. The entry comes back by value and the lock ends here,
    // which lets the callback itself call Send or Cancel, as both lock this Mutex.
    std::optional<Waiting> Take(HttpRequestId id) {
        std::lock_guard lock(Mutex);
        auto it = ById.find(id);
        if (Closed || it == ById.end()) return std::nullopt;
        Waiting waiting = std::move(it->second);
        ById.erase(it);
        return waiting;
    }
};

// Everything one request needs until it ends. Curl keeps raw pointers into it (the callbacks' user
// data, the error buffer, the post body), so it must stay at one address while the handle is in
// use; that is why it is passed around by unique_ptr.
struct HttpTransfer {
    HttpRequestId Id = 0;
    HttpRequest Request;
    HttpResult Result;
    CURL* Easy = nullptr;
    curl_slist* HeaderList = nullptr;
    curl_mime* Mime = nullptr;
    // Curl does not copy a body given by CURLOPT_POSTFIELDS, so the encoded form has to live as
    // long as the transfer.
    std::string FormBody;
    std::filesystem::path TempPath;  // empty until the first byte of a download
    enum class Saving { Undecided, Yes, No } Save = Saving::Undecided;
    std::uint64_t Length = 0;        // a streamed body's announced length
    std::uint64_t Sent = 0;          // and how much of it the source gave so far
    std::FILE* File = nullptr;
    std::string LocalError;          // a failure of ours, reported instead of curl's
    char CurlError[CURL_ERROR_SIZE] = {};

    // The easy handle goes before the mime and header list it refers to. It must already have left
    // the multi handle by now. TempPath is still set only when the download was not moved into
    // place, so a finished file is not touched.
    ~HttpTransfer() {
        if (File) std::fclose(File);
        if (!TempPath.empty()) {
            std::error_code ec;
            std::filesystem::remove(TempPath, ec);
        }
        if (Easy) curl_easy_cleanup(Easy);
        if (Mime) curl_mime_free(Mime);
        if (HeaderList) curl_slist_free_all(HeaderList);
    }
};

namespace {

std::atomic<HttpRequestId> nextId{1};  // process-wide, so temporary download names never collide

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// Gives 0 when no response has arrived, for example after a failed connection.
long ResponseStatus(CURL* easy) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

bool OpenTempFile(HttpTransfer& t) {
    const auto& target = t.Request.SaveTo;
    auto temp = target;
    // For target "a.bin", process 40 and id 7 this makes "a.bin.40-7.part". It lies in the
    // target's own folder, so the later rename need not cross file systems.
    temp += "." + std::to_string(::getpid()) + "-" + std::to_string(t.Id) + ".part";
    // The "x" makes fopen fail if the file already exists instead of emptying it.
    t.File = std::fopen(temp.c_str(), "wbx");
    if (!t.File) {
        t.LocalError = "cannot create " + temp.string() + ": " + std::generic_category().message(errno);
        return false;
    }
    // Set only after the file was created, since cleanup deletes whatever TempPath names.
    t.TempPath = temp;
    return true;
}

// Whether a download's body goes to its file, decided once the headers are in.
bool Saves(HttpTransfer& t) {
    // The answer is kept, so SaveWhen runs at most once and all chunks of a body go the same way.
    // It runs on the worker thread, so it must not rely on the thread that called Send.
    if (t.Save == HttpTransfer::Saving::Undecided) {
        const int status = static_cast<int>(ResponseStatus(t.Easy));
        bool save = status < 400;
        if (t.Request.SaveWhen) {
            try {
                save = t.Request.SaveWhen(status, t.Result.Headers);
            } catch (const std::exception& e) {
                Log::Error(std::string("HttpClient: the save condition threw: ") + e.what());
                save = false;
            }
        }
        t.Save = save ? HttpTransfer::Saving::Yes : HttpTransfer::Saving::No;
    }
    return t.Save == HttpTransfer::Saving::Yes;
}

// Receives body chunks on the worker while curl_multi_perform runs. Returning `length` means the
// chunk was consumed; CURL_WRITEFUNC_ERROR makes curl abort the transfer, and LocalError then
// holds the reason for Finish to report.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<HttpTransfer*>(user);
    const size_t length = size * count;
    if (t.Request.SaveTo.empty()) {
        // Zero means no limit. With a limit of 10 and 8 bytes held, a chunk of 2 fits exactly and
        // one of 3 fails.
        if (t.Request.MaxBodyBytes != 0 && t.Result.Body.size() + length > t.Request.MaxBodyBytes) {
            t.LocalError = "the reply is longer than " + std::to_string(t.Request.MaxBodyBytes) + " bytes";
            // The caller gets no cut-off body that could be taken for a whole one.
            t.Result.Body.clear();
            return CURL_WRITEFUNC_ERROR;
        }
        t.Result.Body.append(data, length);
        return length;
    }
    if (Saves(t)) {
        if (!t.File && !OpenTempFile(t)) return CURL_WRITEFUNC_ERROR;
        if (std::fwrite(data, 1, length, t.File) != length) {
            t.LocalError = "cannot write " + t.TempPath.string();
            return CURL_WRITEFUNC_ERROR;
        }
        return length;
    }
    // An error page is kept as the body, not saved as the download, and only its start.
    const size_t room = HttpRequest::UnsavedBodyLimit - std::min(HttpRequest::UnsavedBodyLimit, t.Result.Body.size());
    // The inner min keeps the subtraction from wrapping. Once the limit is reached, room is 0 and
    // further chunks are dropped, yet the full length is returned so that the transfer still ends
    // normally with its status.
    t.Result.Body.append(data, std::min(room, length));
    return length;
}

// Hands curl the next chunk of a streamed body, never more than was announced.
size_t OnRead(char* buffer, size_t size, size_t count, void* user) {
    auto& t = *static_cast<HttpTransfer*>(user);
    // With Length 10, Sent 8 and a 4-byte buffer, left is 2 and the source is asked for 2 bytes.
    // At 0 the function returns 0, which tells curl the body is complete.
    const std::uint64_t left = t.Length - t.Sent;
    if (left == 0) return 0;
    try {
        const size_t n = t.Request.Source->Read(buffer, static_cast<size_t>(std::min<std::uint64_t>(size * count, left)));
        // An early end must abort: returning 0 would look like a normal end although the server
        // was promised Length bytes.
        if (n == 0) {
            t.LocalError = "the body ended after " + std::to_string(t.Sent) + " of its " + std::to_string(t.Length) +
                           " bytes";
            return CURL_READFUNC_ABORT;
        }
        t.Sent += n;
        // An exception must not unwind through curl's C code, so it becomes LocalError and an
        // abort.
        return n;
    } catch (const std::exception& e) {
        t.LocalError = std::string("the body cannot be read: ") + e.what();
        return CURL_READFUNC_ABORT;
    }
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<HttpTransfer*>(user);
    const size_t length = size * count;
    std::string_view line = Trim(std::string_view(data, length));
    if (line.starts_with("HTTP/")) {
        t.Result.Headers.clear();  // a new response begins (after 100 Continue, say)
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        t.Result.Headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                      std::string(Trim(line.substr(colon + 1))));
    }
    return length;
}

// Sorts curl's codes for Finish, which uses this only when LocalError is empty. Failures to reach
// the server or to keep the connection count as Connection; the rest, such as a malformed URL or a
// rejected certificate, fall to Other.
HttpErrorKind KindOf(CURLcode code) {
    switch (code) {
        case CURLE_OK: return HttpErrorKind::None;
        case CURLE_OPERATION_TIMEDOUT: return HttpErrorKind::Timeout;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_PARTIAL_FILE:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return HttpErrorKind::Connection;
        default: return HttpErrorKind::Other;
    }
}

// Percent-encodes names and values, so the field "a b" with value "1&2" becomes "a%20b=1%262" and
// cannot be mistaken for two fields.
std::string FormEncode(CURL* easy, const std::vector<HttpFormField>& fields) {
    std::string body;
    auto append = [&](const std::string& text) {
        char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
        if (escaped) body += escaped;
        curl_free(escaped);
    };
    for (const auto& field : fields) {
        if (!body.empty()) body += '&';
        append(field.Name);
        body += '=';
        append(field.Value);
    }
    return body;
}

// Fills the easy handle from the request; returns an error text when it cannot.
std::string Prepare(HttpTransfer& t) {
    // Stored in the transfer at once, so its destructor frees the handle on each early return
    // below.
    t.Easy = curl_easy_init();
    if (!t.Easy) return "curl_easy_init failed";
    CURL* easy = t.Easy;
    const HttpRequest& r = t.Request;

    curl_easy_setopt(easy, CURLOPT_URL, r.Url.c_str());
    // Lets Run get from a finished easy handle back to its transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.CurlError);
    // Keeps curl from using signals for timeouts, which would affect the whole process rather than
    // this worker thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Curl reads 0 here as no time limit, but a connect timeout of 0 as its own default.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.Timeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.ConnectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);

    auto addHeader = [&](const std::string& line) {
        // On failure curl_slist_append returns null and leaves the old list intact. Assigning the
        // null would lose that list, so only the one line is dropped.
        if (curl_slist* list = curl_slist_append(t.HeaderList, line.c_str())) t.HeaderList = list;
    };
    for (const auto& [name, value] : r.Headers)
        addHeader(value.empty() ? name + ";" : name + ": " + value);  // "Name;" sends an empty value
    addHeader("Expect:");  // no 100-continue round trip on large posts

    switch (r.BodyKind) {
        case HttpBodyKind::None:
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            break;
        case HttpBodyKind::Bytes:
            if (!r.ContentType.empty()) addHeader("Content-Type: " + r.ContentType);
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // The explicit size lets the body contain zero bytes; without it curl would measure
            // the data with strlen. The data itself stays in t.Request.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.Body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.Body.data());
            break;
        case HttpBodyKind::Form:
            t.FormBody = FormEncode(easy, r.Fields);
            addHeader("Content-Type: application/x-www-form-urlencoded");
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.FormBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.FormBody.data());
            break;
        case HttpBodyKind::Multipart: {
            // Curl writes the multipart Content-Type with its boundary itself, so r.ContentType is
            // not used here. curl_mime_data copies each part's data.
            t.Mime = curl_mime_init(easy);
            if (!t.Mime) return "curl_mime_init failed";
            for (const auto& field : r.Fields) {
                curl_mimepart* part = curl_mime_addpart(t.Mime);
                curl_mime_name(part, field.Name.c_str());
                curl_mime_data(part, field.Value.data(), field.Value.size());
            }
            for (const auto& file : r.Files) {
                curl_mimepart* part = curl_mime_addpart(t.Mime);
                curl_mime_name(part, file.Name.c_str());
                curl_mime_filename(part, file.FileName.c_str());
                curl_mime_type(part, file.ContentType.empty() ? "application/octet-stream" : file.ContentType.c_str());
                curl_mime_data(part, file.Data.data(), file.Data.size());
            }
            curl_easy_setopt(easy, CURLOPT_MIMEPOST, t.Mime);
            break;
        }
        case HttpBodyKind::Stream: {
            if (!r.Source) return "a streamed body without a source";
            std::string error;
            try {
                // Runs on the worker thread. The source is opened before its Length is asked for
                // or Read is called, and an error text or an exception ends the request before
                // anything is sent.
                error = r.Source->Open();
            } catch (const std::exception& e) {
                error = e.what();
            }
            if (!error.empty()) return error;
            t.Length = r.Source->Length();
            if (!r.ContentType.empty()) addHeader("Content-Type: " + r.ContentType);
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.Length));
            curl_easy_setopt(easy, CURLOPT_READFUNCTION, OnRead);
            curl_easy_setopt(easy, CURLOPT_READDATA, &t);
            break;
        }
    }
    // Set after the switch, when the branches have added their Content-Type. Curl keeps the
    // pointer without copying the list, so the transfer frees it only after the easy handle.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.HeaderList);
    return {};
}

// Turns a finished transfer into its result, moving a completed download into place.
HttpResult Finish(HttpTransfer& t, CURLcode code) {
    // For a reply with an empty body OnBody never ran, so the choice to save may be made here for
    // the first time.
    const bool save = !t.Request.SaveTo.empty() && Saves(t);  // before the headers move on
    HttpResult result = std::move(t.Result);
    result.Status = static_cast<int>(ResponseStatus(t.Easy));
    if (code != CURLE_OK) {
        // When one of our callbacks aborted, curl knows only that it was stopped, so LocalError
        // takes precedence for both kind and message. Otherwise the message is curl's detailed
        // text, or the generic one for the code if that buffer is empty.
        result.Error = t.LocalError.empty() ? KindOf(code) : HttpErrorKind::Other;
        result.ErrorMessage = !t.LocalError.empty() ? t.LocalError
                              : t.CurlError[0]   ? std::string(t.CurlError)
                                                 : std::string(curl_easy_strerror(code));
    } else if (result.Status >= 400) {
        result.Error = HttpErrorKind::HttpStatus;
        result.ErrorMessage = "HTTP " + std::to_string(result.Status);
    }
    if (result.Ok() && save) {
        // No open file at this point means an empty body; creating one now makes a zero-byte
        // download still produce its file. fclose writes out buffered data, so a full disk may
        // show only in its result.
        bool written = (t.File || OpenTempFile(t)) && std::fclose(t.File) == 0;
        // The stream is gone even if fclose failed, so it must not be closed again below.
        t.File = nullptr;
        std::error_code ec;
        // Within one POSIX file system the rename replaces an existing target in a single step, so
        // others see either the old file or the complete new one.
        if (written) std::filesystem::rename(t.TempPath, t.Request.SaveTo, ec);
        if (!written || ec) {
            result.Error = HttpErrorKind::Other;
            result.ErrorMessage = !t.LocalError.empty() ? t.LocalError
                                                        : "cannot save " + t.Request.SaveTo.string() + ": " + ec.message();
        } else {
            // The temporary name no longer exists, so there is nothing left for the cleanup below
            // or the destructor to remove.
            t.TempPath.clear();
        }
    }
    // A failed download's partial file goes now, before the caller can look at the folder.
    if (t.File) std::fclose(t.File);
    t.File = nullptr;
    if (!t.TempPath.empty()) {
        std::error_code ec;
        std::filesystem::remove(t.TempPath, ec);
        t.TempPath.clear();
    }
    return result;
}

}  // namespace

HttpClient::HttpClient(std::shared_ptr<MainThreadQueue> queue)
    : queue_(std::move(queue)), callbacks_(std::make_shared<HttpCallbacks>()) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) {
        // Without a multi handle no worker is started, and Send answers each request with an error
        // through Post.
        Log::Error("HttpClient: curl_multi_init failed; every request will fail");
        return;
    }
    // Started after multi_ is set, because Run reads it without a lock.
    worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(callbacks_->Mutex);
        // Closing comes first, so results already waiting in queue_ find nothing to call.
        // Callbacks still registered are destroyed without being called.
        callbacks_->Closed = true;
        callbacks_->ById.clear();
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (worker_.joinable()) {
        // Without the wakeup, join could wait until the worker's poll times out, up to a second.
        curl_multi_wakeup(multi_);
        worker_.join();
    }
    // Transfers the worker never picked up. No lock is needed after the join, and the multi handle
    // goes last because Run has by then detached its easy handles.
    incoming_.clear();
    if (multi_) curl_multi_cleanup(multi_);
}

HttpRequestId HttpClient::Send(HttpRequest request, Callback done) {
    const HttpRequestId id = nextId++;
    const char* method = request.BodyKind == HttpBodyKind::None ? "GET " : "POST ";
    {
        std::lock_guard lock(callbacks_->Mutex);
        // Registered before the transfer is queued: a request that fails at once could otherwise
        // finish before its callback is in the map, and the result would be dropped. The URL is
        // also read here before the request is moved away below.
        callbacks_->ById[id] = {std::move(done), method + UrlForLog(request.Url)};
    }
    auto transfer = std::make_unique<HttpTransfer>();
    transfer->Id = id;
    transfer->Request = std::move(request);
    if (!multi_) {
        HttpResult result;
        result.Error = HttpErrorKind::Other;
        result.ErrorMessage = "HTTP client is not running";
        Post(id, std::move(result));
        return id;
    }
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    // Ends the worker's poll early. If the worker is not polling yet, its next poll returns at
    // once, so the request does not sit out the timeout.
    curl_multi_wakeup(multi_);
    return id;
}

bool HttpClient::Cancel(HttpRequestId id) {
    // Taking the callback decides the race with a finished result. False means the id is unknown
    // or already delivered; after true, a result the worker still posts finds no entry and is
    // discarded.
    auto waiting = callbacks_->Take(id);
    if (!waiting) return false;
    queue_->Post([callbacks = callbacks_, done = std::move(waiting->Done)] {
        {
            std::lock_guard lock(callbacks->Mutex);
            // The client may be destroyed between Cancel and this task. The lock is released
            // before `done` runs, so the callback can use the client again.
            if (callbacks->Closed) return;
        }
        HttpResult result;
        result.Error = HttpErrorKind::Cancelled;
        result.ErrorMessage = "cancelled";
        try {
            if (done) done(result);
        } catch (const std::exception& e) {
            Log::Error(std::string("HttpClient: callback of a cancelled request threw: ") + e.what());
        } catch (...) {
            Log::Error("HttpClient: callback of a cancelled request threw");
        }
    });
    if (multi_) {
        {
            std::lock_guard lock(mutex_);
            // Only the worker may detach the handle, so it gets just the id. If the transfer has
            // already ended, drop ignores it.
            cancels_.push_back(id);
        }
        curl_multi_wakeup(multi_);
    }
    return true;
}

void HttpClient::Post(HttpRequestId id, HttpResult result) {
    // Captures the shared callbacks, not `this`, as the task can outlive the client. The entry is
    // taken when the task runs, not when it is queued, so Cancel still wins until that moment.
    queue_->Post([callbacks = callbacks_, id, result = std::move(result)] {
        auto waiting = callbacks->Take(id);
        if (!waiting) return;  // cancelled, or the client is gone
        if (!result.Ok())
            Log::Warning(waiting->Label + " failed (" + HttpErrorKindName(result.Error) + "): " + result.ErrorMessage);
        try {
            if (waiting->Done) waiting->Done(result);
        } catch (const std::exception& e) {
            Log::Error("HttpClient: callback of " + waiting->Label + " threw: " + e.what());
        } catch (...) {
            Log::Error("HttpClient: callback of " + waiting->Label + " threw");
        }
    });
}

void HttpClient::Run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    // Owns the transfers handed to curl. Only this thread uses it, so it needs no lock.
    std::unordered_map<HttpRequestId, std::unique_ptr<HttpTransfer>> active;

    auto drop = [&](HttpRequestId id) {
        auto it = active.find(id);
        if (it == active.end()) return;
        // Curl requires a handle to leave the multi handle before it is cleaned up, which erasing
        // the transfer does.
        curl_multi_remove_handle(multi, it->second->Easy);
        active.erase(it);
    };

    while (true) {
        std::vector<std::unique_ptr<HttpTransfer>> arrived;
        std::vector<HttpRequestId> cancelled;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            // Swapping keeps the lock short: Prepare may open a slow source, and Send and Cancel
            // must not wait for that.
            arrived.swap(incoming_);
            cancelled.swap(cancels_);
        }
        for (auto& transfer : arrived) {
            if (std::string error = Prepare(*transfer); !error.empty()) {
                HttpResult result;
                result.Error = HttpErrorKind::Other;
                result.ErrorMessage = error;
                Post(transfer->Id, std::move(result));
                continue;
            }
            if (CURLMcode code = curl_multi_add_handle(multi, transfer->Easy); code != CURLM_OK) {
                HttpResult result;
                result.Error = HttpErrorKind::Other;
                result.ErrorMessage = curl_multi_strerror(code);
                Post(transfer->Id, std::move(result));
                continue;
            }
            // std::move is only a cast, so transfer->Id is read before the assignment empties the
            // pointer.
            active[transfer->Id] = std::move(transfer);
        }
        // Handled after the arrivals, so a request sent and cancelled within the same round is
        // already in active. The other way round, the cancel would be lost and the transfer would
        // run on.
        for (HttpRequestId id : cancelled) drop(id);

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            HttpTransfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (!transfer) continue;
            const HttpRequestId id = transfer->Id;
            // Finish needs the easy handle for the status, and the message becomes invalid once
            // the handle is removed, so both are used before drop. The id was copied because drop
            // destroys the transfer.
            Post(id, Finish(*transfer, message->data.result));
            drop(id);
        }
        // Sleeps until a socket is ready, one of curl's timers is due, a wakeup arrives or 1000 ms
        // pass.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Shutting down: abort what is in flight; the transfers remove their temporary files.
    for (auto& [id, transfer] : active) curl_multi_remove_handle(multi, transfer->Easy);
    active.clear();
}

}  // namespace engine
