// A TCP connection for a worker thread: blocking calls, each bounded by a time limit. The lobby's
// relay requests run on their own threads with it, away from the main thread's socket events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

class StreamClient {
public:
    StreamClient() = default;
    StreamClient(const StreamClient&) = delete;
    StreamClient& operator=(const StreamClient&) = delete;
    ~StreamClient();

    // Looks the host up and connects within timeoutMs; true when connected.
    bool connect(const std::string& host, std::uint16_t port, int timeoutMs);
    // Sends every byte within timeoutMs.
    bool sendAll(const void* data, std::size_t size, int timeoutMs);
    // Waits up to timeoutMs for bytes: the count read, 0 when the peer closed, -1 on a time-out or
    // an error.
    long receiveSome(void* data, std::size_t size, int timeoutMs);
    void close();
    bool open() const { return fd_ >= 0; }
    // The dotted address of the other end ("" when unknown).
    std::string peerAddress() const;

private:
    friend class StreamListener;
    int fd_ = -1;
};

// A listening socket on the loopback interface for test servers run beside the game.
class StreamListener {
public:
    StreamListener() = default;
    StreamListener(const StreamListener&) = delete;
    StreamListener& operator=(const StreamListener&) = delete;
    ~StreamListener();

    // Listens on 127.0.0.1 (port 0: a free one); false when the port cannot be bound.
    bool listen(std::uint16_t port);
    std::uint16_t port() const;
    // Waits up to timeoutMs for a connection; false when none came.
    bool accept(StreamClient& into, int timeoutMs);
    void close();

private:
    int fd_ = -1;
};

} // namespace plat
