#pragma once

#include <cstdint>

#include "framework/platform/TextReader.h"
#include "framework/platform/TextWriter.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YTCPClient.h"
#include "framework/platform/YXMLItem.h"

// A minimal HTTP/1.0 client over one TCP connection:
//   Open (POST, fields in the body) or OpenWithEncodedForm (GET, fields in
//   the query), SendRequest, then read the reply body with Read or ReadLine.
// Form fields are name/value pairs, percent-encoded as UTF-8. Redirects are
// followed on the same host, port and scheme only, at most five times.
// HTTP failures throw with code 513, connection failures with 512. All calls
// block; one thread at a time.
class YHTTPStream : public YTCPClient
{
public:
    static constexpr int kMaxRedirects = 5;
    static constexpr int32_t kMaxHeaderLineBytes = 8192;
    static constexpr int32_t kMaxHeaderLines = 100;

    YHTTPStream() = default;

    // The content length of the reply (0 when it gave none).
    int64_t GetSize() override { return contentLength_; }
    // Appends a reply header; returns its index.
    virtual int32_t AddHeader(const YString& name, const YString& value);

    // Connects and prepares a POST of the fields (or of nothing).
    void Open(const YString& host, const YString& path, const YAttributeList* fields, uint16_t port);
    // Connects and prepares a GET with the fields as query.
    void OpenWithEncodedForm(const YString& host, const YString& path, const YAttributeList* fields, uint16_t port);
    // An extra request header, written after the fixed ones; a name or value
    // with line breaks or other control characters is refused (code 2).
    void AddRequestHeader(const YString& name, const YString& value);
    // Sends the request and reads the reply header; true for a 2xx status.
    // Afterwards the stream stands at the first byte of the reply body.
    bool SendRequest(int32_t redirectsAllowed);
    // The value of a reply header (name compared ignoring case); throws
    // "Requested HTTP header not found.".
    YString GetHeader(const YString& name) const;

    int32_t GetStatus() const noexcept { return status_; }
    const YString& GetReason() const noexcept { return reason_; }
    const YString& GetPath() const noexcept { return path_; }
    const YAttributeList& ReplyHeaders() const noexcept { return replyHeaders_; }

protected:
    // Connects to the server (closing any previous connection).
    virtual void OpenConnection(const YString& host, uint16_t port);
    // The scheme a redirect must keep.
    virtual const char* Scheme() const noexcept { return "http"; }

private:
    enum Mode : int32_t
    {
        kGet = 0,
        kPost = 1,
    };

    void Prepare(const YString& host, const YString& path, uint16_t port, Mode mode);
    void WriteRequest();
    // One reply line without its end; false at the end of the stream with
    // nothing read. Throws the given message for a line that is too long.
    bool ReadReplyLine(YString& line, const char* tooLongMessage);
    void ReadStatusLine();
    void ReadHeaderLines();
    // Takes the Location of a redirect; false when it leaves this server.
    bool FollowLocation();

    TextWriter requestWriter_;
    TextReader replyReader_;
    YAttributeList requestHeaders_;
    YAttributeList replyHeaders_;
    YString host_;
    YString path_;
    YString query_;
    uint16_t port_ = 0;
    YMemoryStream body_;
    int64_t contentLength_ = 0;
    int32_t status_ = -1;
    YString reason_;
    Mode mode_ = kGet;
};
