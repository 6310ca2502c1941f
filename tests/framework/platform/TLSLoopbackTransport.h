#pragma once

#include <openssl/ssl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "tests/framework/platform/LoopbackServer.h"
#include "tests/support/TestData.h"

// The loopback server's connections through TLS, with a certificate and key
// from tests/data/tls (named without extension: "localhost", "other").
class TLSLoopbackTransport : public LoopbackTransport
{
public:
    // How the server leaves a connection once it has read the request.
    enum class Ending
    {
        Reply,       // sends the reply and a close notice
        ResetAtOnce, // sends nothing and resets the connection (RST)
    };

    // A file of tests/data/tls.
    static std::string TLSDataFile(const std::string& name) { return TestDataFolder() + "/tls/" + name; }

    // The authority that signed the servers' certificates.
    static std::string AuthorityFile() { return TLSDataFile("authority.pem"); }

    // A pause sends the reply a byte at a time, pausing after each.
    explicit TLSLoopbackTransport(const std::string& certificateName, Ending ending = Ending::Reply,
                                  std::chrono::milliseconds pause = std::chrono::milliseconds(0))
        : ending_(ending), pause_(pause)
    {
        const std::string base = TLSDataFile(certificateName);
        context_ = SSL_CTX_new(TLS_server_method());
        if (!context_ || SSL_CTX_use_certificate_file(context_, (base + ".pem").c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_use_PrivateKey_file(context_, (base + ".key").c_str(), SSL_FILETYPE_PEM) != 1)
            std::abort();
    }

    ~TLSLoopbackTransport() override
    {
        End();
        SSL_CTX_free(context_);
    }

    bool Accept(int connection) override
    {
        // A client that refuses the certificate closes; never wait long for it.
        const timeval patience{5, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
        session_ = SSL_new(context_);
        SSL_set_fd(session_, connection);
        return SSL_accept(session_) == 1;
    }

    bool HasBuffered() override { return session_ && SSL_pending(session_) > 0; }

    ssize_t Receive(int /*connection*/, char* buffer, size_t size) override
    {
        return SSL_read(session_, buffer, int(size));
    }

    void Send(int connection, const std::string& reply) override
    {
        if (ending_ == Ending::Reply && pause_.count() > 0)
        {
            // OpenSSL writes with write(): once the client has given up, a
            // write would raise SIGPIPE, which only this server thread takes.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            for (const char byte : reply)
            {
                if (SSL_write(session_, &byte, 1) != 1)
                    return;
                std::this_thread::sleep_for(pause_);
            }
            return;
        }
        if (ending_ == Ending::Reply)
        {
            SSL_write(session_, reply.data(), int(reply.size()));
            return;
        }
        // Closing with a zero linger time resets the connection.
        const linger abort{1, 0};
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
    }

    void End() override
    {
        if (!session_)
            return;
        if (ending_ == Ending::Reply)
            SSL_shutdown(session_);
        SSL_free(session_);
        session_ = nullptr;
    }

private:
    Ending ending_;
    std::chrono::milliseconds pause_;
    SSL_CTX* context_ = nullptr;
    SSL* session_ = nullptr;
};
