#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// How a connection's bytes travel: plain here, through a session where a
// test wraps them (TLS).
class LoopbackTransport
{
public:
    virtual ~LoopbackTransport() = default;
    // False refuses the connection (a failed handshake); it is recorded as
    // an empty request.
    virtual bool Accept(int /*connection*/) { return true; }
    // True while bytes wait in the transport that the socket no longer shows.
    virtual bool HasBuffered() { return false; }
    virtual ssize_t Receive(int connection, char* buffer, size_t size) { return recv(connection, buffer, size, 0); }
    virtual void Send(int connection, const std::string& reply)
    {
        send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
    // Called before the connection's socket closes.
    virtual void End() {}
};

// Sends each reply one byte at a time with a pause between, as a slow or
// hostile server may; it stops once the client has closed.
class TricklingTransport : public LoopbackTransport
{
public:
    explicit TricklingTransport(std::chrono::milliseconds pause) : pause_(pause) {}
    void Send(int connection, const std::string& reply) override
    {
        for (const char byte : reply)
        {
            if (send(connection, &byte, 1, MSG_NOSIGNAL) != 1)
                return;
            std::this_thread::sleep_for(pause_);
        }
    }

private:
    std::chrono::milliseconds pause_;
};

// A server on 127.0.0.1 with an ephemeral port, run by one thread: it takes
// one connection per canned reply, reads the request (the header up to its
// empty line, then Content-Length bytes), records it, sends the reply and
// closes. An empty reply sends nothing and holds the connection until the
// client closes it. Every wait has a time-out, so a failing test never blocks.
class LoopbackServer
{
public:
    explicit LoopbackServer(std::vector<std::string> replies,
                            std::unique_ptr<LoopbackTransport> transport = std::make_unique<LoopbackTransport>())
        : replies_(std::move(replies)), transport_(std::move(transport))
    {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Run(); });
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    ~LoopbackServer()
    {
        Finish();
        close(listener_);
    }

    // Ends the server once the connection in progress is handled.
    void Finish()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }

    uint16_t Port() const noexcept { return port_; }

    std::vector<std::string> Requests()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return requests_;
    }

    // A port on which nothing listens (it was just free).
    static uint16_t ClosedPort()
    {
        const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        close(probe);
        return ntohs(address.sin_port);
    }

private:
    static constexpr auto kPatience = std::chrono::seconds(15);

    // Waits for the descriptor to become readable, giving up on stop or time-out.
    bool WaitReadable(int descriptor, std::chrono::steady_clock::time_point deadline)
    {
        while (!stop_ && std::chrono::steady_clock::now() < deadline)
        {
            pollfd entry{descriptor, POLLIN, 0};
            if (poll(&entry, 1, 50) > 0)
                return true;
        }
        return false;
    }

    std::string ReadRequest(int connection, bool untilClosed)
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        std::string request;
        char buffer[4096];
        while (transport_->HasBuffered() || WaitReadable(connection, deadline))
        {
            const ssize_t got = transport_->Receive(connection, buffer, sizeof(buffer));
            if (got <= 0)
                break;
            request.append(buffer, size_t(got));
            if (!untilClosed && IsComplete(request))
                break;
        }
        return request;
    }

    static bool IsComplete(const std::string& request)
    {
        const size_t end = request.find("\n\n");
        if (end == std::string::npos)
            return false;
        size_t length = 0;
        const size_t field = request.find("Content-Length: ");
        if (field != std::string::npos && field < end)
            length = size_t(std::strtoul(request.c_str() + field + 16, nullptr, 10));
        return request.size() >= end + 2 + length;
    }

    void Run()
    {
        for (const std::string& reply : replies_)
        {
            if (!WaitReadable(listener_, std::chrono::steady_clock::now() + kPatience))
                return;
            const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                return;
            const bool accepted = transport_->Accept(connection);
            const std::string request = accepted ? ReadRequest(connection, reply.empty()) : std::string();
            {
                std::lock_guard<std::mutex> guard(mutex_);
                requests_.push_back(request);
            }
            if (accepted && !reply.empty())
                transport_->Send(connection, reply);
            transport_->End();
            close(connection);
        }
    }

    std::vector<std::string> replies_;
    std::unique_ptr<LoopbackTransport> transport_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};
