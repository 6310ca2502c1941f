#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/YString.h"

class YHTTPStream;
class YXMLItem;

// What the exchange shows while it runs: a text line and a bar of five
// steps that the user may cancel. Called on the exchange's thread.
class YPresetExchangeProgress
{
public:
    virtual ~YPresetExchangeProgress() = default;
    virtual void SetText(const YString& text) = 0;
    virtual void Advance() = 0;
    // Throws "Processing has been cancelled." once the user cancelled.
    virtual void CheckCancelled() = 0;
    // Called about every 100 ms while the network is waited for: checks for
    // a cancel, which ends the wait.
    virtual void WhileWaiting() { CheckCancelled(); }
    virtual void Close() noexcept = 0;
};

// One online preset exchange of a store file with the exchange server: the
// server's published presets that the store has not seen are merged in (a
// name already in the same folder stays), then the user's own named presets
// that never took part in an exchange are uploaded once the user confirms
// them. Runs only when asked, against the address given (none by default);
// plain HTTP reaches only this computer (loopback addresses), and a remote
// server is refused until a secure transport exists. Replies are capped in
// size and checked whole before anything is merged. Each request must be
// answered within 30 seconds, and the progress may cancel while it waits.
// Blocking, on any one thread (the editor runs it on a thread of its own).
namespace YPresetExchange
{
inline constexpr const char* kPath = "/yonlinepresetexchange.php";
// The most hexadecimal reply text read from the server.
inline constexpr int64_t kMaxReplyBytes = int64_t(64) << 20;
// How long one request (connecting, sending, the whole reply) may take.
inline constexpr int32_t kRequestSeconds = 30;

struct Options
{
    // Asked with the tree to upload and its preset count; false uploads
    // nothing (the downloaded presets are still kept).
    std::function<bool(const YXMLItem& upload, int32_t presetCount)> confirmUpload;
    // Makes the HTTP stream of each request (tests may script it).
    std::function<std::unique_ptr<YHTTPStream>()> makeStream;
};

// Throws a clear message for an empty address or one the exchange may not
// reach: only "https://" (certificates checked against the system's
// authorities) or "http://" to a loopback host.
void CheckServerAddress(const YString& address);

// Exchanges the store file at the path (the manager's name is the "id"
// field); returns the number of presets added. Throws "Could not access the
// preset exchange server." when the server cannot be reached or answers
// badly, or the connection error for an upload that cannot connect; the
// store file then keeps what it had (only an attempt that reached no server
// records "LastOnlineExchange").
int32_t ExchangePresetsOnline(const YString& storePath, const YString& managerName, const YString& address,
                              YPresetExchangeProgress& progress, const Options& options);

// The reply's tree from its hexadecimal body (compressed or plain XML).
void DecodeReply(const YString& body, YXMLItem& reply);
// Removes presets the store has seen (index below expected) and returns
// the next index (largest seen + 1); throws for a preset without a name or
// with damaged data, or a folder without a name.
int32_t PruneReply(YXMLItem& reply, int32_t expectedIndex);
// The copy of the store to upload: named local presets not yet exchanged,
// default names ("Preset 12") kept private; returns their count.
int32_t BuildUpload(const YXMLItem& store, YXMLItem& upload);
} // namespace YPresetExchange
