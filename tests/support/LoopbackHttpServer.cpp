// LoopbackHttpServer.cpp — POSIX sockets, poll() against a wake-up pipe for prompt stops.
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace {

// Serves HTTP on a loopback port from background threads: one accepts, and each connection gets
// its own, which reads the request's headers, records the first line and sends the reply currently
// set. mutex_ guards the recorded lines, the reply and the list of connection threads. The port in
// url() is known only after start() succeeds. stop() wakes the waiting threads, joins them and
// only then closes the descriptors they poll; stopping_ stays set, so a stopped server isn't
// started again.
sockaddr_in loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

int boundPort(int fd) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
    return ntohs(addr.sin_port);
}

bool sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // send() may take only part of the data, so the loop goes on from sent: 4096 of 10000
        // bytes taken leaves 5904. MSG_NOSIGNAL turns a peer that has gone into an error here, not
        // a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

const char* reasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

}  // namespace

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

bool LoopbackHttpServer::start() {
    if (pipe(wakePipe_) != 0) return false;
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) return false;
    int one = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Port 0 lets the kernel pick a free port; boundPort() reads back which.
    sockaddr_in addr = loopback(0);
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return false;
    if (listen(listenFd_, 64) != 0) return false;
    port_ = boundPort(listenFd_);
    acceptThread_ = std::thread([this] { acceptLoop(); });
    return port_ != 0;
}

void LoopbackHttpServer::stop() {
    // The destructor calls this again after an explicit stop(); the exchange makes that second
    // call return at once.
    if (stopping_.exchange(true)) return;
    if (wakePipe_[1] >= 0) {
        char c = 1;
        // One byte is enough for all threads: none of them reads it, so the pipe stays readable
        // for every poll.
        if (write(wakePipe_[1], &c, 1) < 0) {}
    }
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken out under the lock but joined outside it, because serve() needs the same mutex and
        // joining with it held could deadlock.
        connections.swap(connections_);
    }
    for (auto& t : connections) t.join();
    for (int* fd : {&listenFd_, &wakePipe_[0], &wakePipe_[1]}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
}

void LoopbackHttpServer::setReply(Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    reply_ = std::move(reply);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackHttpServer::requestLines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requestLines_;
}

bool LoopbackHttpServer::waitForRequests(size_t count, long timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return requestCame_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [&] { return requestLines_.size() >= count; });
}

int LoopbackHttpServer::closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = loopback(0);
    int port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) port = boundPort(fd);
    if (fd >= 0) close(fd);   // bound but never listening: the port refuses
    return port;
}

bool LoopbackHttpServer::waitUnlessStopped(int ms) const {
    pollfd p{wakePipe_[0], POLLIN, 0};
    // poll() returns 0 only when the whole time has passed, so a stop 200 ms into a 500 ms delay
    // gives false. With -1 it waits until the stop.
    return poll(&p, 1, ms) == 0 && !stopping_;
}

void LoopbackHttpServer::acceptLoop() {
    while (!stopping_) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) break;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        connections_.emplace_back([this, fd] {
            serve(fd);
            close(fd);
        });
    }
}

void LoopbackHttpServer::serve(int fd) {
    std::string request;
    char buf[4096];
    // Headers may arrive in pieces, so reading goes on to the blank line. A peer that closes
    // before it leaves no recorded request.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) return;
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, static_cast<size_t>(n));
    }
    Reply reply;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requestLines_.push_back(request.substr(0, request.find("\r\n")));
        // A copy, so the delay and the sending run without the lock, and a setReply() made
        // meanwhile affects only later requests.
        reply = reply_;
    }
    // Comes before any answer, so waitForRequests() also counts requests that are delayed or left
    // unanswered.
    requestCame_.notify_all();
    if (reply.neverAnswer) {
        waitUnlessStopped(-1);
        return;
    }
    if (reply.delayMs > 0 && !waitUnlessStopped(reply.delayMs)) return;
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) +
                       "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(reply.body.size()) +
                       "\r\nConnection: close\r\n\r\n";
    if (sendAll(fd, head)) sendAll(fd, reply.body);
}
