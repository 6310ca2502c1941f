#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/platform/YHTTPStream.h"

// An HTTP stream whose connections are scripted instead of networked: each
// connection records the host, port and request bytes and answers with the
// next reply of the script (the last one again when the script runs out).
class ScriptedHTTPStream : public YHTTPStream
{
public:
    struct Connection
    {
        std::string host;
        uint16_t port = 0;
        std::string request;
    };

    explicit ScriptedHTTPStream(std::vector<std::string> replies) : replies_(std::move(replies)) {}

    void Write(const void* bytes, int32_t count) override
    {
        if (!connections.empty() && count > 0)
            connections.back().request.append(static_cast<const char*>(bytes), size_t(count));
    }

    int32_t Read(void* bytes, int32_t count) override
    {
        if (connections.empty() || replies_.empty() || count <= 0)
            return 0;
        const std::string& reply = replies_[std::min(connections.size(), replies_.size()) - 1];
        const size_t got = std::min(size_t(count), reply.size() - position_);
        std::memcpy(bytes, reply.data() + position_, got);
        position_ += got;
        return int32_t(got);
    }

    std::vector<Connection> connections;

protected:
    void OpenConnection(const YString& host, uint16_t port) override
    {
        connections.push_back({host.ToStdString(), port, {}});
        position_ = 0;
    }

private:
    std::vector<std::string> replies_;
    size_t position_ = 0;
};
