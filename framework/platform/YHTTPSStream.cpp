#include "framework/platform/YHTTPSStream.h"

#include <arpa/inet.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <sys/socket.h>

#include <cerrno>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "framework/core/YMessage.h"

namespace
{
std::string ToUTF8(const YString& text)
{
    const YCHARBuffer bytes = text.ToUTF8(false);
    return std::string(bytes.Data(), size_t(bytes.Size()));
}

[[noreturn]] void ThrowSecure(const YString& host, const char* reason)
{
    YThrowMessage(YExceptionCode::Socket, "Could not make a secure connection to {0}: {1}.", host,
                  YString::FromUTF8Text(reason));
}

// The reason of the last failure in this thread's OpenSSL error queue.
const char* LastErrorReason()
{
    const unsigned long code = ERR_peek_last_error();
    const char* reason = code != 0 ? ERR_reason_error_string(code) : nullptr;
    return reason ? reason : "the handshake failed";
}

// OpenSSL's own socket BIO writes with write(), which raises SIGPIPE on a
// connection the peer reset, and a guest in a host may not touch signal
// dispositions: this one sends with MSG_NOSIGNAL instead. It also waits
// through the stream, within its limits; what such a wait throws cannot
// cross OpenSSL, so it is kept here and thrown again once OpenSSL returns.
struct SocketLink
{
    YSocketStream* stream = nullptr;
    std::exception_ptr failure;
};

SocketLink& LinkOf(BIO* bio) noexcept
{
    return *static_cast<SocketLink*>(BIO_get_data(bio));
}

// False, with errno as for a time-out, when the socket was not ready in time
// or the wait threw.
bool WaitReady(SocketLink& link, bool forWriting) noexcept
{
    if (!link.stream->HasWaitLimits())
        return true;
    try
    {
        if (link.stream->WaitReady(forWriting, YSocketStream::kTimeoutSeconds * 1000))
            return true;
    }
    catch (...)
    {
        link.failure = std::current_exception();
    }
    errno = EAGAIN;
    return false;
}

bool ShouldRetry(BIO* bio, int result) noexcept
{
    BIO_clear_retry_flags(bio);
    return result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !LinkOf(bio).failure;
}

int SendQuietly(BIO* bio, const char* bytes, int count)
{
    SocketLink& link = LinkOf(bio);
    ssize_t sent = -1;
    if (WaitReady(link, true))
        do
            sent = send(link.stream->GetDescriptor(), bytes, size_t(count > 0 ? count : 0), MSG_NOSIGNAL);
        while (sent < 0 && errno == EINTR);
    if (ShouldRetry(bio, int(sent)))
        BIO_set_retry_write(bio);
    return int(sent);
}

int Receive(BIO* bio, char* bytes, int count)
{
    SocketLink& link = LinkOf(bio);
    ssize_t got = -1;
    if (WaitReady(link, false))
        do
            got = recv(link.stream->GetDescriptor(), bytes, size_t(count > 0 ? count : 0), 0);
        while (got < 0 && errno == EINTR);
    if (ShouldRetry(bio, int(got)))
        BIO_set_retry_read(bio);
    return int(got);
}

long Control(BIO* /*bio*/, int command, long /*number*/, void* /*pointer*/)
{
    // Sends are unbuffered; nothing else is asked of a plain socket here.
    return command == BIO_CTRL_FLUSH ? 1 : 0;
}

// The socket stays the stream's: the BIO never closes it. Its type number is
// fixed, as a new index for each session would use the few there are up.
BIO_METHOD* NewQuietSocketMethod()
{
    constexpr int kQuietSocketType = 0xF0 | BIO_TYPE_SOURCE_SINK;
    BIO_METHOD* method = BIO_meth_new(kQuietSocketType, "quiet socket");
    if (method && (BIO_meth_set_write(method, SendQuietly) != 1 || BIO_meth_set_read(method, Receive) != 1 ||
                   BIO_meth_set_ctrl(method, Control) != 1))
    {
        BIO_meth_free(method);
        return nullptr;
    }
    return method;
}

BIO* NewQuietSocket(BIO_METHOD* method, SocketLink& link)
{
    BIO* bio = method ? BIO_new(method) : nullptr;
    if (bio)
    {
        BIO_set_data(bio, &link);
        BIO_set_init(bio, 1);
    }
    return bio;
}
} // namespace

struct YHTTPSStream::Session
{
    SSL_CTX* context = nullptr;
    SSL* connection = nullptr;
    BIO_METHOD* socketMethod = nullptr;
    SocketLink link;

    // Throws what a wait inside the last OpenSSL call threw.
    void ThrowWaitFailure()
    {
        if (std::exception_ptr failure = std::exchange(link.failure, nullptr))
        {
            ERR_clear_error();
            std::rethrow_exception(failure);
        }
    }

    ~Session()
    {
        if (connection)
        {
            // A polite close; a peer that already left is no error here.
            SSL_shutdown(connection);
            SSL_free(connection);
        }
        SSL_CTX_free(context);
        BIO_meth_free(socketMethod);
        ERR_clear_error();
    }
};

YHTTPSStream::YHTTPSStream(const YString& trustedAuthoritiesFile) : trustedAuthoritiesFile_(trustedAuthoritiesFile) {}

YHTTPSStream::~YHTTPSStream()
{
    // The session writes its close notice before the socket goes.
    session_.reset();
}

void YHTTPSStream::OpenConnection(const YString& host, uint16_t port)
{
    session_.reset();
    YHTTPStream::OpenConnection(host, port);

    auto session = std::make_unique<Session>();
    session->context = SSL_CTX_new(TLS_client_method());
    if (!session->context)
        ThrowSecure(host, LastErrorReason());
    SSL_CTX_set_min_proto_version(session->context, TLS1_2_VERSION);
    SSL_CTX_set_verify(session->context, SSL_VERIFY_PEER, nullptr);
    const bool trusted =
        trustedAuthoritiesFile_.IsEmpty()
            ? SSL_CTX_set_default_verify_paths(session->context) == 1
            : SSL_CTX_load_verify_locations(session->context, ToUTF8(trustedAuthoritiesFile_).c_str(), nullptr) == 1;
    if (!trusted)
        ThrowSecure(host, "no trusted certificate authorities could be read");

    session->connection = SSL_new(session->context);
    session->socketMethod = NewQuietSocketMethod();
    session->link.stream = this;
    BIO* socket = NewQuietSocket(session->socketMethod, session->link);
    if (!session->connection || !socket)
    {
        BIO_free(socket);
        ThrowSecure(host, LastErrorReason());
    }
    SSL_set_bio(session->connection, socket, socket);
    const std::string name = ToUTF8(host);
    in_addr address{};
    const bool isAddress = inet_pton(AF_INET, name.c_str(), &address) == 1;
    X509_VERIFY_PARAM* checks = SSL_get0_param(session->connection);
    X509_VERIFY_PARAM_set_hostflags(checks, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    const bool named = isAddress ? X509_VERIFY_PARAM_set1_ip_asc(checks, name.c_str()) == 1
                                 : SSL_set_tlsext_host_name(session->connection, name.c_str()) == 1 &&
                                       SSL_set1_host(session->connection, name.c_str()) == 1;
    if (!named)
        ThrowSecure(host, "the host name cannot be checked");

    if (SSL_connect(session->connection) != 1)
    {
        session->ThrowWaitFailure();
        const long verified = SSL_get_verify_result(session->connection);
        const char* reason = verified != X509_V_OK ? X509_verify_cert_error_string(verified) : LastErrorReason();
        // Nothing was sent over a connection that failed its checks.
        SSL_free(session->connection);
        session->connection = nullptr;
        ThrowSecure(host, reason);
    }
    session_ = std::move(session);
}

void YHTTPSStream::Write(const void* bytes, int32_t count)
{
    if (!session_)
        YThrowMessage(YExceptionCode::Socket, "Could not write to socket stream.");
    const auto* next = static_cast<const uint8_t*>(bytes);
    int32_t remaining = count;
    while (remaining > 0)
    {
        const int sent = SSL_write(session_->connection, next, remaining);
        if (sent <= 0)
        {
            session_->ThrowWaitFailure();
            broken_ = 1;
            ERR_clear_error();
            YThrowMessage(YExceptionCode::Socket, remaining == count
                                                      ? "All data were not sent before target disconnected."
                                                      : "Not all data have been sent.");
        }
        next += sent;
        remaining -= sent;
    }
}

int32_t YHTTPSStream::Read(void* bytes, int32_t count)
{
    CheckInitialized();
    if (count <= 0 || !session_)
        return count <= 0 ? 0 : -1;
    auto* next = static_cast<uint8_t*>(bytes);
    int32_t total = 0;
    while (total < count)
    {
        const int got = SSL_read(session_->connection, next + total, count - total);
        if (got > 0)
        {
            total += got;
            continue;
        }
        session_->ThrowWaitFailure();
        // A close by the peer, a time-out or a broken record all end the
        // read; what came before them is still returned.
        const int error = SSL_get_error(session_->connection, got);
        ERR_clear_error();
        if (error != SSL_ERROR_ZERO_RETURN)
            broken_ = 1;
        if (total == 0 && error != SSL_ERROR_ZERO_RETURN)
            return -1;
        break;
    }
    return total;
}
