#pragma once

#include <memory>

#include "framework/platform/YHTTPStream.h"

// The HTTP client over TLS (1.2 or later). The server's certificate must
// chain to a trusted authority and name the host that was asked for (its DNS
// name, or its IP address when the host is written as one); otherwise the
// connection is refused before a byte of the request is sent. Failures
// throw with code 512, like the plain client's connection failures.
class YHTTPSStream : public YHTTPStream
{
public:
    // Trusts the system's certificate authorities, or only those in the PEM
    // file when a path is given.
    explicit YHTTPSStream(const YString& trustedAuthoritiesFile = YString());
    ~YHTTPSStream() override;

    void Write(const void* bytes, int32_t count) override;
    int32_t Read(void* bytes, int32_t count) override;

protected:
    void OpenConnection(const YString& host, uint16_t port) override;
    const char* Scheme() const noexcept override { return "https"; }

private:
    struct Session;

    YString trustedAuthoritiesFile_;
    std::unique_ptr<Session> session_;
};
