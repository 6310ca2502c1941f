// The online preset exchange: download, merge, upload, over HTTPS (plain
// HTTP only on this computer).
#include "presets/YPresetExchange.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "framework/core/YDateTimeText.h"
#include "framework/core/YException.h"
#include "framework/core/YStringList.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YPresetStore.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YHTTPSStream.h"
#include "framework/platform/YHTTPStream.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YURLText.h"
#include "framework/platform/YXMLItem.h"
#include "presets/YPresetImport.h"
#include "presets/YPresetStoreFile.h"

namespace YPresetExchange
{
namespace
{
// Runs one exchange between a store file and the server, as two form POSTs that carry XML trees as
// hexadecimal text. ExchangePresetsOnline loads the store, asks for the published presets, prunes
// those already seen, merges the rest, then builds and sends the upload if it is confirmed. The
// work happens on trees in memory, and the file is written at the end, or early when no usable
// reply came. The bytes first read from the file travel along to SaveStore, which needs them to
// merge what others wrote meanwhile. Cancelling works by exceptions thrown from the progress
// object.
constexpr const char* kAccessError = "Could not access the preset exchange server.";
constexpr const char* kLastExchange = "LastOnlineExchange";
constexpr const char* kEmptyStoreRoot = "presets";
constexpr const char* kExchangeEncoding = "utf-8";
constexpr int32_t kReadChunk = 65536;

[[noreturn]] void ThrowAccessError()
{
    YThrowTranslated(kAccessError);
}

// Closes the progress on every way out.
struct ProgressCloser
{
    YPresetExchangeProgress& progress;
    ~ProgressCloser() { progress.Close(); }
};

// The list takes ownership of the new attribute; the fields become the form data of a POST.
void AddField(YAttributeList& fields, const char* name, const YString& value)
{
    fields.Add(std::make_unique<YAttribute>(YAttribute{name, value}));
}

class ServerAddress
{
public:
    explicit ServerAddress(const YString& address)
    {
        // Checked before anything is split or opened, so a ServerAddress object exists only for an
        // address the exchange may reach.
        CheckServerAddress(address);
        SplitURL(address, host, path, port);
        secure = address.FindNoCase("https://") == 0;
    }
    YString host;
    YString path;
    uint16_t port = 80;
    bool secure = false;
};

std::unique_ptr<YHTTPStream> NewStream(const Options& options, const ServerAddress& server)
{
    // A stream maker in the options wins over the address's scheme; MakeStream still sets its time
    // limit on what it returns.
    if (options.makeStream)
        return options.makeStream();
    if (server.secure)
        return std::make_unique<YHTTPSStream>();
    return std::make_unique<YHTTPStream>();
}

// A stream for one request: however slowly the server answers, the request
// ends within its time, and the progress stays answering while it waits.
std::unique_ptr<YHTTPStream> MakeStream(const Options& options, const ServerAddress& server,
                                        YPresetExchangeProgress& progress)
{
    std::unique_ptr<YHTTPStream> http = NewStream(options, server);
    // The limit is a fixed point in time taken here, so each request gets its own 30 seconds and
    // slow single reads cannot stretch it. The callback holds the progress by reference, so the
    // stream must not outlive it.
    http->SetWaitLimits(YHTTPStream::Clock::now() + std::chrono::seconds(kRequestSeconds),
                        [&progress] { progress.WhileWaiting(); });
    return http;
}

bool IsLoopbackHost(const YString& host)
{
    // The host is compared as text and no name is looked up: "localhost" passes, and any other
    // name fails the four-part test below.
    if (host.Equals("localhost"))
        return true;
    // 127.0.0.0/8, written as four decimal parts.
    YStringList parts;
    host.SplitAtChar(u'.', parts);
    if (parts.Count() != 4 || !parts[0].Equals("127"))
        return false;
    // The length is tested before the conversion, which keeps the number small. A last part of 300
    // fails for being above 255, and an empty part fails too.
    for (const YString& part : parts)
        if (part.IsEmpty() || part.Length() > 3 || !part.IsDigits() || YString::ToInteger(part) > 255)
            return false;
    return true;
}

// The reply body as text, refused past the size cap.
YString ReadBody(YHTTPStream& http)
{
    YMemoryStream body;
    std::vector<char> chunk(kReadChunk);
    for (;;)
    {
        const int32_t got = http.Read(chunk.data(), kReadChunk);
        if (got <= 0)
            break;
        // Tested before the write, so the buffer never grows past the cap, however much the server
        // sends.
        if (body.GetSize() + got > kMaxReplyBytes)
            ThrowAccessError();
        body.Write(chunk.data(), got);
    }
    std::string text(size_t(body.GetSize()), '\0');
    // Writing left the position at the end; without going back to the start the read below would
    // find nothing.
    body.Seek(0, YStream::kSeekFromStart);
    if (!text.empty())
        body.Read(text.data(), int32_t(text.size()));
    return YString::FromUTF8Text(text.c_str());
}

// One POST of the fields; the reply body, or a throw for a failing status.
YString Post(const Options& options, const ServerAddress& server, const YAttributeList& fields,
             YPresetExchangeProgress& progress)
{
    std::unique_ptr<YHTTPStream> http = MakeStream(options, server, progress);
    http->Open(server.host, server.path, &fields, server.port);
    if (!http->SendRequest(YHTTPStream::kMaxRedirects))
        ThrowAccessError();
    return ReadBody(*http);
}

// The store and its bytes as read, which a later write merges from.
void LoadStore(const YString& path, YXMLItem& store, std::string& bytes)
{
    // A missing file is a normal first use: the store starts as an empty root element and the
    // bytes stay empty.
    if (!YFile::Exists(path))
    {
        store.SetName(kEmptyStoreRoot);
        return;
    }
    bytes = YPresetStoreFile::ReadBytes(path);
    // A store that exists yet does not read is never replaced by a new one.
    if (!YPresetStoreFile::Parse(bytes, store))
        YThrowTranslated("The XML does not contain any elements.");
}

// Written as the preset managers write it: under the writers' lock, with
// what another writer saved since the exchange read the store merged in.
void SaveStore(YXMLItem& store, const YString& path, const std::string& readBytes)
{
    // The lock lasts until the function returns, so no other writer that takes it can save between
    // the merge and the write.
    const YPresetStoreFile::WriteLock lock(path);
    YPresetStoreFile::MergeChangesOnDisk(path, store, readBytes);
    YPresetStoreFile::Write(path, store);
}

// Every "preset" at any depth, in document order.
void CollectPresets(YXMLItem& item, std::vector<YXMLItem*>& presets)
{
    for (YXMLItem* child : item.SubItems())
    {
        // A preset is added before its own children are searched, so a parent stands ahead of
        // anything nested in it. PruneReply relies on this order when it deletes from the back.
        if (YPresetStore::IsPreset(*child))
            presets.push_back(child);
        CollectPresets(*child, presets);
    }
}

int32_t ExchangeIndexOf(YXMLItem& preset)
{
    // A preset without an index gives -1, which lies below every expected index from 0 up and so
    // counts as seen.
    if (!preset.HasAttribute(YPresetStore::kExchangeIndex))
        return -1;
    // Reads the attribute that HasAttribute has just found, so the two calls must stay together.
    const int64_t value = YString::ToInteger(preset.GetAttribute());
    // The upper bound leaves room for PruneReply to add 1 without overflowing.
    return int32_t(std::clamp<int64_t>(value, -1, INT32_MAX - 1));
}

// The names of the reply's folders, checked before anything is merged.
void CheckFolderNames(const YXMLItem& item)
{
    for (const YXMLItem* child : item.SubItems())
    {
        if (YPresetStore::IsFolder(*child))
        {
            // The value is not used; the call is here because it throws when the folder has no
            // name.
            child->GetRequiredAttribute(YPresetStore::kFolderName);
            CheckFolderNames(*child);
        }
    }
}

bool IsPrivateName(const YString& name)
{
    // The word counts anywhere in the name and in any case, so "Preset 12" and "My preset" both
    // stay private.
    return name.IsEmpty() || name.FindNoCase("preset") >= 0;
}

void PruneUpload(YXMLItem& folder, int32_t& count)
{
    // The index moves on only when the child stays: a deletion shifts the next child into the same
    // place, and stepping forward would skip it. The count is passed by reference, so presets in
    // nested folders add to the same total.
    for (int32_t i = 0; i < folder.SubItems().Count();)
    {
        YXMLItem& child = *folder.SubItems()[i];
        if (YPresetStore::IsPreset(child))
        {
            if (child.HasAttribute(YPresetStore::kExchangeIndex) ||
                IsPrivateName(child.GetRequiredAttribute(YPresetStore::kPresetName)))
            {
                child.Delete();
                continue;
            }
            ++count;
        }
        else
            PruneUpload(child, count);
        ++i;
    }
}

void RemoveEmptyFolders(YXMLItem& folder)
{
    // As in PruneUpload, a deletion leaves the index where it is because the next child moves into
    // that place.
    for (int32_t i = 0; i < folder.SubItems().Count();)
    {
        YXMLItem& child = *folder.SubItems()[i];
        if (YPresetStore::IsFolder(child) && child.Attributes().IsEmpty() && child.SubItems().IsEmpty())
        {
            child.Delete();
            continue;
        }
        RemoveEmptyFolders(child);
        ++i;
    }
}

YString UploadData(const YXMLItem& upload)
{
    YMemoryStream compressed;
    // Compressed first, then written as hexadecimal, so that binary data can travel as the text of
    // a form field. DecodeReply undoes the same two steps for the server's reply.
    upload.SaveCompressed(compressed, kExchangeEncoding);
    return compressed.ReadAllAsHexText(true);
}
} // namespace

void CheckServerAddress(const YString& address)
{
    if (address.IsEmpty())
        YThrowTranslated("No preset exchange server has been set.");
    const int schemeEnd = address.FindNoCase("://");
    // An address without a scheme counts as plain http, so it passes only with a loopback host.
    const YString scheme = schemeEnd >= 0 ? address.SubString(0, schemeEnd) : YString("http");
    YString host, path;
    uint16_t port = 0;
    SplitURL(address, host, path, port);
    if (!scheme.Equals("http") && !scheme.Equals("https"))
        YThrowTranslated("The preset exchange server's address must begin with http:// or https://.");
    if (host.IsEmpty())
        YThrowTranslated("The preset exchange server's address has no host.");
    if (scheme.Equals("http") && !IsLoopbackHost(host))
        YThrowTranslated("Plain HTTP reaches only this computer: the preset exchange server's address must begin "
                         "with https://.");
}

void DecodeReply(const YString& body, YXMLItem& reply)
{
    YString hex(body);
    // Line ends or blanks around the reply are not hexadecimal digits and must go before the
    // conversion.
    hex.Trim();
    YMemoryStream bytes;
    bytes.WriteHexText(hex);
    // The loader reads from the current position, which the write has left at the end.
    bytes.Seek(0, YStream::kSeekFromStart);
    reply.LoadCompressedOrPlain(bytes);
}

int32_t PruneReply(YXMLItem& reply, int32_t expectedIndex)
{
    // Names are checked over the whole reply first, so a bad folder is refused before any preset
    // is looked at.
    CheckFolderNames(reply);
    std::vector<YXMLItem*> presets;
    CollectPresets(reply, presets);
    // With indexes 3, 5 and 7 and 5 expected, the preset with 3 is removed, the others stay and 8
    // is returned. A reply without presets returns 1.
    int32_t largest = 0;
    std::vector<YXMLItem*> seen;
    for (YXMLItem* preset : presets)
    {
        preset->GetRequiredAttribute(YPresetStore::kPresetName);
        const int32_t index = ExchangeIndexOf(*preset);
        // Seen presets count for the largest index too, so the result does not depend on what is
        // removed.
        largest = std::max(largest, index);
        if (index < expectedIndex)
            seen.push_back(preset);
        else
        {
            YXMLItem settings; // damaged data is refused before it reaches the store
            YPresetStore::ReadPresetData(*preset, settings);
        }
    }
    // Removed last, so that a preset inside a removed one is not touched after.
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
        (*it)->Delete();
    return largest + 1;
}

int32_t BuildUpload(const YXMLItem& store, YXMLItem& upload)
{
    upload.SetName(store.GetName());
    // A full copy, so the pruning below deletes from the upload and leaves the caller's store as
    // it was.
    upload.Assign(store);
    int32_t count = 0;
    PruneUpload(upload, count);
    RemoveEmptyFolders(upload);
    return count;
}

int32_t ExchangePresetsOnline(const YString& storePath, const YString& managerName, const YString& address,
                              YPresetExchangeProgress& progress, const Options& options)
{
    // Set up before the address is checked, so the progress is closed even when that check throws.
    ProgressCloser closer{progress};
    const ServerAddress server(address);
    YXMLItem store;
    std::string readBytes;
    LoadStore(storePath, store, readBytes);
    // Set before the first request so that the early save for an unreachable server records the
    // attempt.
    store.SetAttribute(kLastExchange, DateTimeToText(GetCurrentDateTime()));
    progress.SetText(YTranslate("Searching for internet connection for online preset exchange"));

    YXMLItem reply;
    try
    {
        YAttributeList fields;
        AddField(fields, "id", managerName);
        AddField(fields, "cmd", "receive");
        progress.CheckCancelled();
        progress.Advance();
        progress.SetText(YTranslate("Performing online preset exchange"));
        DecodeReply(Post(options, server, fields, progress), reply);
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException&)
    {
        // The wait ends by an exception for a cancel as well as for a network error. Asking again
        // here lets the cancel leave the function instead of being taken for a missing reply.
        progress.CheckCancelled(); // a cancel while waiting is no unreachable server
        // DecodeReply may have filled part of the tree before it threw; clearing it sends every
        // failure through the one test below.
        reply.Clear();
    }
    if (reply.Attributes().IsEmpty() && reply.SubItems().IsEmpty())
    {
        SaveStore(store, storePath, readBytes);
        ThrowAccessError();
    }

    progress.CheckCancelled();
    progress.Advance();
    // The index the store expects next. A store without one, or with a negative one, starts at 0,
    // so every preset with an index counts as new.
    const int32_t storedIndex = int32_t(
        std::max<int64_t>(0, YString::ToInteger(store.GetAttributeWithDefault(YPresetStore::kExchangeIndex, "0"))));
    int32_t newIndex;
    try
    {
        newIndex = PruneReply(reply, storedIndex);
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException&)
    {
        ThrowAccessError(); // a damaged reply changes nothing
    }
    const int32_t added = YPresetImport::ImportPresets(store, reply, newIndex, YPresetImport::MergeMode::Skip, false);

    progress.CheckCancelled();
    progress.Advance();
    YXMLItem upload;
    // Built after the merge, from the store as it now stands, and before the exchange index is set
    // below, because PruneUpload leaves out presets that carry one.
    const int32_t uploadCount = BuildUpload(store, upload);
    progress.CheckCancelled();
    progress.Advance();
    // The question is asked only when there is something to send, and on the exchange's own
    // thread. Without a confirm function nothing is uploaded.
    if (uploadCount > 0 && options.confirmUpload && options.confirmUpload(upload, uploadCount))
    {
        // Changes only the tree in memory. If the upload fails below, the throw comes before
        // SaveStore and the file never gets this change.
        YPresetStore::SetExchangeIndex(store, false, "0");
        YAttributeList fields;
        AddField(fields, "id", managerName);
        AddField(fields, "cmd", "send");
        AddField(fields, "data", UploadData(upload));
        std::unique_ptr<YHTTPStream> http = MakeStream(options, server, progress);
        http->Open(server.host, server.path, &fields, server.port); // a connection error passes as it is
        YString answer;
        try
        {
            if (!http->SendRequest(YHTTPStream::kMaxRedirects) || !http->TryReadLine(answer))
                ThrowAccessError();
        }
        catch (const YOutOfMemory&)
        {
            throw;
        }
        catch (const YException&)
        {
            progress.CheckCancelled();
            ThrowAccessError();
        }
        // Only the first line of the answer counts, and anything but "OK" fails the exchange
        // before the store is saved.
        answer.Trim();
        if (!answer.Equals("OK"))
            ThrowAccessError();
    }

    // The last point where a cancel leaves the store file untouched.
    progress.CheckCancelled();
    progress.Advance();
    // The larger value wins, so the index never goes back: with 12 stored and 7 the largest in the
    // reply, newIndex is 8 and 12 stays. With 14 the largest, 15 is stored.
    SetAttributeInteger(store, YPresetStore::kExchangeIndex, std::max(storedIndex, newIndex));
    SaveStore(store, storePath, readBytes);
    progress.CheckCancelled();
    progress.Advance();
    return added;
}
} // namespace YPresetExchange
