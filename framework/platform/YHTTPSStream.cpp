#include "framework/platform/YHTTPSStream.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <string>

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
} // namespace

struct YHTTPSStream::Session
{
    SSL_CTX* context = nullptr;
    SSL* connection = nullptr;

    ~Session()
    {
        if (connection)
        {
            // A polite close; a peer that already left is no error here.
            SSL_shutdown(connection);
            SSL_free(connection);
        }
        SSL_CTX_free(context);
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
    if (!session->connection || SSL_set_fd(session->connection, descriptor_) != 1)
        ThrowSecure(host, LastErrorReason());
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
