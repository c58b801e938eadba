#include "os/SingleInstance.h"

#include "os/FilePath.h"
#include "os/FileUtils.h"
#include "os/Folders.h"
#include "os/OSError.h"
#include "rtl/Encoding.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <stdlib.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace os {

namespace {

constexpr char kRaiseRequest = 'R';
// The first instance's answers: its thread's acknowledgement while the
// message loop does not yet handle requests, or once it does; then the
// loop's own, once the window is raised.
constexpr char kStartingAnswer = 'W';
constexpr char kAcknowledged = 'A';
constexpr char kRaisedAnswer = 'S';

// The user's own runtime folder, where the database engine keeps its locks
// too; empty when there is none.
String DefaultFolder() {
    try {
        return UserRuntimeFolder(u"vandrel");
    } catch (const EOSError&) {
        return String();
    }
}

// Only characters that are safe in a file name.
std::string FileNameOf(const String& name) {
    std::string file = Utf8(name);
    for (char& c : file)
        if (c == '/' || static_cast<unsigned char>(c) < 32) c = '_';
    return file;
}

bool FillAddress(sockaddr_un& address, const std::string& path) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

void CloseIfOpen(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Waits up to `limit` for one byte on `fd`; 0 when none came (the time ran
// out, or the other end closed).
char ReadOneByte(int fd, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{fd, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return 0;
        char byte = 0;
        const ssize_t got = recv(fd, &byte, 1, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return got == 1 ? byte : 0;
    }
}

} // namespace

// The first instance's side: the listening socket, and a thread that
// acknowledges each request at once and queues it for the message loop.
struct TSingleInstance::TListener {
    int listenFd = -1;
    int stopPipe[2] = {-1, -1};   // written to end the thread
    int queuedPipe[2] = {-1, -1}; // readable while requests are queued
    std::atomic<bool> loopHandlesRequests = false;
    std::mutex mutex;
    std::vector<int> queued; // connections waiting for the loop's answer
    std::thread thread;

    void Listen() {
        for (;;) {
            pollfd waits[2] = {{listenFd, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
            if (poll(waits, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (waits[1].revents != 0) return;
            const int client = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            // The request byte is sent together with the connection; a
            // client that sends nothing within a short time is dropped.
            timeval timeout{0, 200000};
            setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            char request = 0;
            if (recv(client, &request, 1, 0) != 1 || request != kRaiseRequest) {
                close(client);
                continue;
            }
            // Answered and queued in one step: once the later instance has
            // its answer the request waits for the loop, whose next turn
            // (taking the same lock) raises the window.
            const std::lock_guard<std::mutex> hold(mutex);
            const char answer = loopHandlesRequests ? kAcknowledged : kStartingAnswer;
            send(client, &answer, 1, MSG_NOSIGNAL);
            queued.push_back(client);
            const char mark = 1;
            [[maybe_unused]] const ssize_t written = write(queuedPipe[1], &mark, 1);
        }
    }

    ~TListener() {
        if (thread.joinable()) {
            const char mark = 1;
            [[maybe_unused]] const ssize_t written = write(stopPipe[1], &mark, 1);
            thread.join();
        }
        for (int client : queued)
            close(client);
        for (int* fd : {&listenFd, &stopPipe[0], &stopPipe[1], &queuedPipe[0], &queuedPipe[1]})
            CloseIfOpen(*fd);
    }
};

TSingleInstance::TSingleInstance(const String& name, const String& folder) {
    const String place = folder.empty() ? DefaultFolder() : IncludeTrailingPathDelimiter(folder);
    const std::string base = Utf8(place) + FileNameOf(name);
    FLockPath = base + ".lock";
    FSocketPath = base + ".sock";
    int lock = place.empty() ? -1 : open(FLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) {
        // No instance can be known without the lock, and none can be asked:
        // this one runs alone rather than end unseen.
        FUnguarded = true;
        return;
    }
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        close(lock);
        return;
    }
    FLockFd = lock;
    // The lock file names the process that holds it, for a later instance
    // to name in its message when this one does not answer.
    const std::string pid = std::to_string(getpid()) + "\n";
    // (Unwritten, the process stays unnamed; the lock holds all the same.)
    [[maybe_unused]] const bool named = ftruncate(lock, 0) == 0 && pwrite(lock, pid.data(), pid.size(), 0) ==
                                                                       static_cast<ssize_t>(pid.size());
    // A socket left behind by an instance that ended abnormally is replaced.
    sockaddr_un address;
    if (!FillAddress(address, FSocketPath)) return;
    unlink(FSocketPath.c_str());
    auto listener = std::make_unique<TListener>();
    listener->listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener->listenFd < 0 ||
        bind(listener->listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener->listenFd, 8) != 0 || pipe2(listener->stopPipe, O_CLOEXEC) != 0 ||
        pipe2(listener->queuedPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    TListener& started = *listener;
    listener->thread = std::thread([&started] { started.Listen(); });
    FListener = std::move(listener);
}

TSingleInstance::~TSingleInstance() {
    if (FListener) {
        FListener.reset();
        unlink(FSocketPath.c_str());
    }
    if (FLockFd >= 0) close(FLockFd);
}

TRaiseAnswer TSingleInstance::RequestRaise(std::chrono::milliseconds limit) const {
    sockaddr_un address;
    if (IsFirst() || !FillAddress(address, FSocketPath)) return TRaiseAnswer::NotAnswered;
    // The first instance may still be setting up its socket; one that is
    // stopped with a full backlog refuses the connection.
    int fd = -1;
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return TRaiseAnswer::NotAnswered;
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            send(fd, &kRaiseRequest, 1, MSG_NOSIGNAL) != 1)
            CloseIfOpen(fd);
    }
    if (fd < 0) return TRaiseAnswer::NotAnswered;
    TRaiseAnswer answer = TRaiseAnswer::NotAnswered;
    const char first = ReadOneByte(fd, limit);
    if (first == kStartingAnswer)
        answer = TRaiseAnswer::Starting;
    else if (first == kAcknowledged && ReadOneByte(fd, limit) == kRaisedAnswer)
        answer = TRaiseAnswer::Raised;
    close(fd);
    return answer;
}

pid_t TSingleInstance::FirstProcess() const {
    const int fd = open(FLockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[32] = {};
    const ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return end != text && *end == '\n' && pid > 0 ? static_cast<pid_t>(pid) : 0;
}

int TSingleInstance::RequestDescriptor() const {
    return FListener ? FListener->queuedPipe[0] : -1;
}

void TSingleInstance::ProcessRequests() {
    if (!FListener) return;
    FListener->loopHandlesRequests = true;
    std::vector<int> clients;
    {
        const std::lock_guard<std::mutex> hold(FListener->mutex);
        char marks[64];
        while (read(FListener->queuedPipe[0], marks, sizeof marks) > 0) {
        }
        clients.swap(FListener->queued);
    }
    for (const int client : clients) {
        if (OnRaise) OnRaise();
        send(client, &kRaisedAnswer, 1, MSG_NOSIGNAL);
        close(client);
    }
}

} // namespace os
