/*
 * Builds an HTTP/1.0 request from stored parts, sends it over the inherited connection and parses
 * the reply header. The two open methods connect first and then fill the body or the query;
 * SendRequest writes, reads and sorts the headers, and starts over on a new connection for each
 * redirect it follows. Header lookup is a binary search, so it depends on that sort. Requests and
 * replies pass through this stream's own Write and Read, so a subclass can change the transport by
 * overriding them.
 */
#include "framework/platform/YHTTPStream.h"

#include <fcntl.h>
#include <string>

#include "framework/core/YBuffer.h"
#include "framework/core/YEncoding.h"
#include "framework/core/YMemory.h"
#include "framework/core/YMessage.h"
#include "framework/core/YPathName.h"
#include "framework/core/YSort.h"
#include "framework/core/YSortedList.h"
#include "framework/platform/YURLText.h"

namespace
{
constexpr const char* kEncoding = "utf-8";

[[noreturn]] void ThrowReply(const char* message)
{
    YThrowMessage(YExceptionCode::HTTPReply, message);
}

int64_t CompareAttributeNames(const YAttribute* a, const YAttribute* b) noexcept
{
    // GetHeader searches with the same comparison; changing the order in only one of the two
    // places breaks the lookup.
    return YString::Compare(a->name, b->name);
}

// The fields as name=value pairs joined by '&', both sides encoded.
YString EncodedFields(const YAttributeList* fields)
{
    YString text;
    if (!fields)
        return text;
    for (int32_t i = 0; i < fields->Count(); ++i)
    {
        const YAttribute* field = (*fields)[i];
        if (i > 0)
            text.AppendChar(u'&');
        text.Append(PercentEncodeFormValue(field->name));
        text.AppendChar(u'=');
        text.Append(PercentEncodeFormValue(field->value));
    }
    return text;
}

bool HasControlCharacters(const YString& text) noexcept
{
    // A line break in a header value would end the line early and let the rest pass as another
    // header. Tab, code 9, is refused too.
    for (int i = 0; i < text.Length(); ++i)
        if (text.CharAt(i) < 32 || text.CharAt(i) == 127)
            return true;
    return false;
}

YString Trimmed(YString text)
{
    text.Trim();
    return text;
}
} // namespace

// Appends without keeping the order, so the returned index holds only until SendRequest sorts the
// list.
int32_t YHTTPStream::AddHeader(const YString& name, const YString& value)
{
    return replyHeaders_.Add(YMakeUnique<YAttribute>(YAttribute{name, value}));
}

void YHTTPStream::AddRequestHeader(const YString& name, const YString& value)
{
    // The first colon separates name from value, so a name containing one would be split in the
    // wrong place.
    if (name.IsEmpty() || name.FindChar(u':') >= 0 || HasControlCharacters(name) || HasControlCharacters(value))
        YThrowMessage(YExceptionCode::InvalidArgument, "Invalid HTTP request header.");
    requestHeaders_.Add(YMakeUnique<YAttribute>(YAttribute{name, value}));
}

void YHTTPStream::OpenConnection(const YString& host, uint16_t port)
{
    CreateTCPSocket();
    SetHostWithinLimits(Server(), host);
    Connect(port);
    // Clears the non-blocking flag on the connected socket, so that later sends and reads wait for
    // the peer.
    const int flags = fcntl(descriptor_, F_GETFL);
    if (flags != -1)
        fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK);
}

void YHTTPStream::Prepare(const YString& host, const YString& path, uint16_t port, Mode mode)
{
    // Stays -1 until a status line has been parsed.
    status_ = -1;
    mode_ = mode;
    host_ = host;
    path_ = path;
    port_ = port;
    query_.Clear();
    OpenConnection(host_, port_);
    body_.Clear();
}

void YHTTPStream::Open(const YString& host, const YString& path, const YAttributeList* fields, uint16_t port)
{
    Prepare(host, path, port, kPost);
    // The fields are written only after Prepare, which empties the body; the query in
    // OpenWithEncodedForm follows the same order.
    if (fields)
        body_.WriteText(EncodedFields(fields));
}

void YHTTPStream::OpenWithEncodedForm(const YString& host, const YString& path, const YAttributeList* fields,
                                      uint16_t port)
{
    Prepare(host, path, port, kGet);
    query_ = EncodedFields(fields);
}

void YHTTPStream::WriteRequest()
{
    TextWriterOpen(requestWriter_, *this, kEncoding);
    const YEncoding::Codec& codec = *requestWriter_.codec;
    TextWriteBuffer& out = requestWriter_.buffer;
    const auto line = [&](const YString& text)
    {
        codec.WriteText(out, text);
        out.PutByte(10);
    };

    YString target = PercentEncodeURLPath(path_);
    if (mode_ == kPost)
    {
        line(YFormat("POST {0} HTTP/1.0", target));
        line("Content-Type: application/x-www-form-urlencoded");
        line(YFormat("Content-Length: {0}", body_.GetSize()));
    }
    else
    {
        if (!query_.IsEmpty())
        {
            target.AppendChar(u'?');
            target.Append(query_);
        }
        line(YFormat("GET {0} HTTP/1.0", target));
    }
    line(YFormat("Host: {0}:{1}", host_, int32_t(port_)));
    line("Connection: Close");
    for (const YAttribute* header : requestHeaders_)
        line(YFormat("{0}: {1}", header->name, header->value));
    // The empty line ends the request header.
    line(YString());
    // The writer is let go before the body is copied, since both write to this stream and the
    // header must come first.
    TextWriterDetach(requestWriter_);

    if (body_.GetSize() > 0)
    {
        // Rewinds each time, because a redirected POST sends the same body again.
        body_.Seek(0, kSeekFromStart);
        body_.CopyToStream(*this);
    }
}

// Carriage returns are dropped and a line feed or NUL ends the line. An empty line gives true with
// empty text, which is how callers tell the end of the header from the end of the stream.
bool YHTTPStream::ReadReplyLine(YString& line, const char* tooLongMessage)
{
    std::string bytes;
    bool readAny = false;
    uint8_t byte;
    while (replyReader_.buffer.TakeByte(byte))
    {
        readAny = true;
        if (byte == 13)
            continue;
        if (byte == 10 || byte == 0)
            break;
        // Bounds the memory a reply can claim: 8192 bytes are accepted and the next one throws.
        if (int32_t(bytes.size()) >= kMaxHeaderLineBytes)
            ThrowReply(tooLongMessage);
        bytes.push_back(char(byte));
    }
    line = YEncoding::UTF8Codec::Instance().Decode(YCHARBuffer(bytes.data(), int32_t(bytes.size())));
    return readAny;
}

void YHTTPStream::ReadStatusLine()
{
    YString line;
    if (!ReadReplyLine(line, "Invalid HTTP reply header line."))
        ThrowReply("Invalid HTTP reply header.");
    const int space = line.FindChar(u' ');
    if (line.IsEmpty() || space < 0)
        ThrowReply("Invalid HTTP reply header line.");
    // In "HTTP/1.0 404 Not Found" the space is at 8, so the status is the three characters from 9
    // and the reason is the trimmed text from 12.
    status_ = int32_t(YString::ToInteger(line.SubString(space + 1, 3)));
    reason_ = Trimmed(line.SubString(space + 4, line.Length()));
    // Reset here because the header loop sets it only when the reply gives a length; otherwise the
    // previous reply's value would remain.
    contentLength_ = 0;
}

void YHTTPStream::ReadHeaderLines()
{
    YString line;
    for (int32_t count = 0;; ++count)
    {
        if (!ReadReplyLine(line, "YHTTPStream invalid HTTP reply header line."))
            ThrowReply("YHTTPStream reading HTTP reply header.");
        if (line.IsEmpty())
            return;
        const int colon = line.FindChar(u':');
        // The empty line is tested first, so exactly 100 headers still pass and the 101st throws.
        if (colon < 0 || count >= kMaxHeaderLines)
            ThrowReply("YHTTPStream invalid HTTP reply header line.");
        const YString name = Trimmed(line.SubString(0, colon));
        const YString value = Trimmed(line.SubString(colon + 1, line.Length()));
        AddHeader(name, value);
        if (name.Equals("Content-length"))
        {
            const int64_t length = YString::ToInteger(value);
            // A negative length counts as 0.
            contentLength_ = length > 0 ? length : 0;
        }
    }
}

bool YHTTPStream::FollowLocation()
{
    // GetHeader throws when the redirect names no location, so such a reply ends in an exception,
    // not in false.
    const YString location = GetHeader("Location");
    const int schemeEnd = location.FindNoCase("://");
    if (schemeEnd >= 0)
    {
        YString host, path;
        uint16_t port = 0;
        SplitURL(location, host, path, port);
        // Only this server: the request (and a POST body) never goes elsewhere.
        if (!location.SubString(0, schemeEnd).Equals(Scheme()) || YString::Compare(host, host_) != 0 || port != port_)
            return false;
        path_ = path;
    }
    else
        path_ = YFile::AppendRelativePath(YFile::ExtractFilePath(path_), location);
    // The form's query belonged to the first target. The mode and body are kept, so a POST is
    // repeated as a POST.
    query_.Clear();
    return true;
}

bool YHTTPStream::SendRequest(int32_t redirectsAllowed)
{
    // The smaller limit wins: 9 allowed gives 5, 2 gives 2, and 0 returns false on the first
    // redirect.
    int32_t redirects = redirectsAllowed < kMaxRedirects ? redirectsAllowed : kMaxRedirects;
    for (;;)
    {
        // Each reply's headers stand alone, so a lookup never finds a stale one.
        replyHeaders_.Clear();
        WriteRequest();
        // The reader must not take bytes beyond the header's empty line, since the caller reads
        // the reply body straight from this stream.
        TextReaderOpen(replyReader_, *this, kEncoding, 1);
        ReadStatusLine();
        ReadHeaderLines();
        // Must come before FollowLocation, which looks up its header by binary search.
        SortArray(replyHeaders_, CompareAttributeNames);

        const bool redirect = status_ >= 300 && status_ <= 399;
        if (!redirect || redirects <= 0)
            return status_ >= 200 && status_ <= 299;
        if (!FollowLocation())
            return false;
        --redirects;
        // The request asked for the connection to be closed, so the next one needs a new
        // connection; the redirect's own body is dropped unread.
        Close();
        OpenConnection(host_, port_);
    }
}

YString YHTTPStream::GetHeader(const YString& name) const
{
    const int32_t index =
        FindSorted(0, replyHeaders_.Count() - 1, replyHeaders_, name,
                   [](const YAttribute* item, const YString& key) { return YString::Compare(item->name, key); });
    // Throws instead of returning an empty value, so a caller unsure whether a header came should
    // go through ReplyHeaders.
    if (index < 0)
        ThrowReply("Requested HTTP header not found.");
    return replyHeaders_[index]->value;
}
