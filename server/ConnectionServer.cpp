/*
 * Serves HTTP connections by passing each socket between two owners: the waiting_ map, watched by
 * one epoll thread, and a pool worker running Serve. process_and_close_socket puts an accepted
 * socket into waiting_ through Wait; Watch wakes on its bytes, LookLocked peeks for a finished
 * head and queues Serve, and Serve answers, then closes the socket or calls Wait again. mutex_
 * guards the handover, and a descriptor leaves waiting_ and epoll before it is queued, so it never
 * has two owners. Once Shutdown has set stopping_, Wait closes whatever it is given.
 */
#include "server/ConnectionServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// More than any head the routes take: a connection that has sent this much without ending its
// head goes to a worker, whose parser refuses it.
constexpr std::size_t kPeekBytes = 16 * 1024;
// Longest sleep between two sweeps, so a passed deadline is noticed about this much late at worst
// when no socket stirs.
constexpr int kWatchMilliseconds = 100;

// Set by the server's logger when an answer closes its connection (the routes ask for it with a
// "Connection: close" header when they leave a body unread).
thread_local bool tCloseAfterAnswer = false;

// On a failed lookup, or a family other than IPv4 and IPv6, the caller gets an empty ip and port 0
// rather than stale values.
void Address(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int got = peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                         : getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ip.clear();
    port = 0;
    if (got != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* in = reinterpret_cast<const sockaddr_in6*>(&address);
        inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        port = ntohs(in->sin6_port);
    }
    ip = text;
}

// One connection's bytes while a worker serves it: reads go through a small buffer (the request
// parser reads its lines a byte at a time), and every wait ends at the request's deadline.
class ConnectionStream final : public httplib::Stream {
public:
    ConnectionStream(int fd, std::chrono::milliseconds read, std::chrono::milliseconds write)
        : fd_(fd), read_(read), write_(write) {}

    void BeginRequest(Clock::time_point deadline) { deadline_ = deadline; }
    bool HasBuffered() const { return at_ < size_; }

    // Buffered bytes count as readable without a poll, since they have already left the socket and
    // poll would not report them.
    bool is_readable() const override { return HasBuffered() || WaitFor(POLLIN, read_); }
    bool is_writable() const override { return WaitFor(POLLOUT, write_); }

    ssize_t read(char* ptr, size_t size) override {
        if (!HasBuffered()) {
            if (!WaitFor(POLLIN, read_)) return -1;
            ssize_t n;
            // Reads as much as the buffer holds, whatever size was asked for, so bytes of a
            // following request may come along; Serve checks HasBuffered for them.
            do n = recv(fd_, buffer_, sizeof buffer_, MSG_DONTWAIT);
            while (n < 0 && errno == EINTR);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
            if (n <= 0) return n;
            at_ = 0;
            size_ = static_cast<size_t>(n);
        }
        const size_t n = std::min(size, size_ - at_);
        std::memcpy(ptr, buffer_ + at_, n);
        at_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!WaitFor(POLLOUT, write_)) return -1;
        ssize_t n;
        // May send fewer bytes than asked and returns that count. MSG_NOSIGNAL turns a write to a
        // closed peer into an error instead of a SIGPIPE that would end the process.
        do n = send(fd_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        while (n < 0 && errno == EINTR);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;  // the writer tries again
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(fd_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(fd_, false, ip, port); }
    socket_t socket() const override { return fd_; }

private:
    bool WaitFor(short events, std::chrono::milliseconds most) const {
        const auto now = Clock::now();
        // Checked before polling, so the time left is positive below; a negative timeout would
        // make poll wait without end.
        if (now >= deadline_) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - now);
        pollfd p{fd_, events, 0};
        int got;
        // Waits for the shorter of the two limits, in whole milliseconds and at least 1: with 0.4
        // ms left the cast gives 0, which is raised to 1. With a 5000 ms read limit and 1200 ms
        // left it waits 1200.
        do got = poll(&p, 1, static_cast<int>(std::max<std::int64_t>(1, std::min(most, left).count())));
        while (got < 0 && errno == EINTR);
        // A hang-up or error counts as ready, so that the following recv or send reports it.
        return got > 0 && (p.revents & (events | POLLHUP | POLLERR));
    }

    // Borrowed: the stream has no destructor that closes it, and Serve decides when it closes.
    int fd_;
    std::chrono::milliseconds read_;
    std::chrono::milliseconds write_;
    // Already passed at construction, so every wait fails until BeginRequest sets a real deadline.
    Clock::time_point deadline_ = Clock::now();
    char buffer_[4096];
    // The unread bytes are buffer_[at_, size_); the buffer is refilled only when at_ has reached
    // size_.
    size_t at_ = 0;
    size_t size_ = 0;
};

}  // namespace

ConnectionServer::ConnectionServer(Limits limits) : limits_(limits), peek_(kPeekBytes) {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (epoll_ < 0 || wake_ < 0) throw std::runtime_error("the backend cannot watch its connections");
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = wake_;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);

    // httplib calls this when it starts listening and owns the pool it gets back; pool_ only
    // borrows it for LookLocked.
    new_task_queue = [this] {
        auto* pool = new httplib::ThreadPool(limits_.Workers);
        std::lock_guard lock(mutex_);
        pool_ = pool;
        return pool;
    };
    // Runs on the worker inside process_request, so the thread-local flag reaches the Serve call
    // that is answering.
    set_logger([](const httplib::Request&, const httplib::Response& res) {
        if (res.get_header_value("Connection") == "close") tCloseAfterAnswer = true;
    });
    // Started last, because Watch uses the epoll set, the wake descriptor and the map at once.
    watcher_ = std::thread([this] { Watch(); });
}

ConnectionServer::~ConnectionServer() {
    Shutdown();
    // The watcher must have ended before the descriptors it uses are closed.
    if (watcher_.joinable()) watcher_.join();
    close(epoll_);
    close(wake_);
}

// May be called again, as the destructor does: the waiting connections are closed once, while the
// wake-up and stop() are repeated.
void ConnectionServer::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            stopping_ = true;
            for (auto& [fd, waiting] : waiting_) {
                epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
                CloseSocket(fd);
            }
            waiting_.clear();
            // The pool goes with the listen loop's end; nothing is handed to it from here on.
            pool_ = nullptr;
        }
    }
    const std::uint64_t one = 1;
    // Makes epoll_wait return at once; the counter is never read back, so wake_ stays readable
    // until the watcher sees stopping_.
    [[maybe_unused]] ssize_t ignored = ::write(wake_, &one, sizeof one);
    stop();
}

std::size_t ConnectionServer::WaitingCount() const {
    std::lock_guard lock(mutex_);
    return waiting_.size();
}

// Runs on a pool worker, which is free again as soon as the socket is registered. The socket stays
// open despite the result.
bool ConnectionServer::process_and_close_socket(socket_t sock) {
    Wait(sock, 0, true);
    return true;
}

void ConnectionServer::CloseSocket(int fd) {
    shutdown(fd, SHUT_RDWR);
    close(fd);
}

// The caller holds mutex_. The descriptor leaves epoll while it is still open, and Wait cannot
// register a new connection that reuses its number until the old entry is gone.
void ConnectionServer::CloseLocked(int fd) {
    epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    waiting_.erase(fd);
    CloseSocket(fd);
}

void ConnectionServer::Wait(int fd, std::size_t served, bool fresh) {
    std::lock_guard lock(mutex_);
    if (stopping_) {
        CloseSocket(fd);
        return;
    }
    const auto now = Clock::now();
    // Makes room before adding, so the map never grows past MaxWaiting when that is at least 1.
    if (waiting_.size() >= limits_.MaxWaiting) {
        auto nearest = std::min_element(waiting_.begin(), waiting_.end(), [](const auto& a, const auto& b) {
            return a.second.Deadline < b.second.Deadline;
        });
        CloseLocked(nearest->first);
    }
    // A fresh connection counts as having begun its head, so its first bytes do not extend the
    // deadline set here.
    waiting_[fd] = Waiting{now + (fresh ? limits_.Head : limits_.Idle), served, fresh};
    // Edge-triggered: woken when bytes arrive (also for those already there when added), not
    // again and again while an unfinished head sits unread.
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
    event.data.fd = fd;
    if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) {
        waiting_.erase(fd);
        CloseSocket(fd);
    }
}

void ConnectionServer::Watch() {
    epoll_event events[64];
    for (;;) {
        const int n = epoll_wait(epoll_, events, 64, kWatchMilliseconds);
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        // On a timeout or an interrupted wait n is 0 or -1, so the loop is skipped and the sweep
        // still runs.
        for (int i = 0; i < n; ++i) {
            if (events[i].data.fd == wake_) continue;
            LookLocked(events[i].data.fd);
        }
        SweepLocked();
    }
}

void ConnectionServer::LookLocked(int fd) {
    auto it = waiting_.find(fd);
    // An event may name a descriptor that has left the map since epoll_wait returned, for instance
    // one evicted by Wait.
    if (it == waiting_.end()) return;
    ssize_t n;
    // Peeking leaves the bytes in the socket for the worker, and each look starts at the first
    // byte, so a head ending split over two arrivals is still found.
    do n = recv(fd, peek_.data(), peek_.size(), MSG_PEEK | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n <= 0) {
        CloseLocked(fd);  // closed by the client, or broken
        return;
    }
    const std::string_view seen(peek_.data(), static_cast<size_t>(n));
    if (seen.find("\r\n\r\n") == std::string_view::npos && static_cast<size_t>(n) < peek_.size()) {
        Waiting& waiting = it->second;
        // Only the first bytes move the deadline. With the default limits, a connection idle from
        // 0 s would close at 10 s; bytes at 9 s move that to 14 s, and later pieces leave it
        // there.
        if (!waiting.HeadBegun) {
            waiting.HeadBegun = true;
            waiting.Deadline = Clock::now() + limits_.Head;
        }
        return;
    }
    const std::size_t served = it->second.Served;
    // Taken out before queuing, so the watcher ignores the socket while it is served and Wait can
    // add it again afterwards.
    epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    waiting_.erase(it);
    if (!pool_) {
        CloseSocket(fd);
        return;
    }
    pool_->enqueue([this, fd, served] { Serve(fd, served); });
}

void ConnectionServer::SweepLocked() {
    const auto now = Clock::now();
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->second.Deadline > now) {
            ++it;
            continue;
        }
        const int fd = it->first;
        // erase returns the next entry, which keeps the loop valid while it removes.
        it = waiting_.erase(it);
        epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
        CloseSocket(fd);
    }
}

void ConnectionServer::Serve(int fd, std::size_t served) {
    ConnectionStream stream(fd, limits_.Read, limits_.Write);
    // Buffered bytes are gone from the socket, so epoll would not announce them; they must be
    // served before the connection goes back to Wait.
    do {
        stream.BeginRequest(Clock::now() + limits_.Request);
        tCloseAfterAnswer = false;
        // With a limit of 1000, the request that finds served at 999 is the last, and httplib is
        // told to close after it.
        const bool last = served + 1 >= limits_.MaxRequestsPerConnection;
        bool closed = false;
        const bool answered = process_request(stream, last, closed, nullptr);
        ++served;
        if (!answered || closed || last || tCloseAfterAnswer) {
            CloseSocket(fd);
            return;
        }
        // A request sent right behind the last one is already in the buffer: served here.
    } while (stream.HasBuffered());
    // Gives the descriptor away: another worker may have it before this returns, so nothing may
    // use it afterwards.
    Wait(fd, served, false);
}

}  // namespace server
