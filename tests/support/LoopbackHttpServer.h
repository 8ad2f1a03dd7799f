// LoopbackHttpServer.h — a tiny HTTP/1.1 server on 127.0.0.1 for tests and benchmarks.
//
// Binds an ephemeral loopback port when started, answers every request with the
// current Reply (status, body, optional delay, or no answer at all until stop) and
// records each request line ("GET /collect?v=1 HTTP/1.1"). One thread accepts; each
// connection gets its own thread so a silent connection does not hold up the next.
// stop() (also the destructor) closes everything and joins promptly, delays included.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body = "ok";
        int delayMs = 0;            // wait this long before answering
        bool neverAnswer = false;   // read the request, then stay silent until stop()
    };

    LoopbackHttpServer() = default;
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool start();
    void stop();

    void setReply(Reply reply);
    int port() const { return port_; }
    // "http://127.0.0.1:<port><path>".
    std::string url(const std::string& path = "/") const;
    std::vector<std::string> requestLines() const;
    // Blocks until `count` requests have come or `timeoutMs` passed; true when they have.
    bool waitForRequests(size_t count, long timeoutMs) const;

    // A loopback port with nothing listening on it (connections are refused).
    static int closedPort();

private:
    void acceptLoop();
    void serve(int fd);
    // Waits up to `ms` (negative: for ever) unless stop() comes first; false on stop.
    bool waitUnlessStopped(int ms) const;

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable requestCame_;
    Reply reply_;
    std::vector<std::string> requestLines_;
    std::vector<std::thread> connections_;
};
