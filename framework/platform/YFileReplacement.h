#pragma once

#include <string>

// Replaces a file in one step: the new content is written to a temporary file
// in the target's folder, which is renamed over the target only when it is
// complete. Until then (and when the writing fails or is abandoned) the old
// file stays as it was. New files take the process umask. A temporary is
// held under an advisory lock from its creation until it is renamed or
// removed, so that the temporaries of a writer killed on the way, which
// nothing holds, can be told apart and removed. One thread.
class YFileReplacement
{
public:
    YFileReplacement() = default;
    YFileReplacement(const YFileReplacement&) = delete;
    YFileReplacement& operator=(const YFileReplacement&) = delete;
    // Removes a temporary that was not committed.
    ~YFileReplacement() { Discard(); }

    // Creates the temporary for the target (a UTF-8 system path), after
    // removing the abandoned ones of its folder (RemoveAbandoned), and returns
    // its descriptor, opened with the access flags (O_RDONLY, O_WRONLY or
    // O_RDWR); -1 with errno set on failure, also when the target is a folder.
    int Create(const std::string& targetPath, int accessFlags);
    bool IsPending() const noexcept { return !temporaryPath_.empty(); }
    // Renames the finished temporary (written, synced and closed by the caller)
    // over the target. False on failure; the temporary is removed either way.
    bool Commit() noexcept;
    void Discard() noexcept;

    // Makes the written bytes durable and closes the descriptor; false when
    // either step failed (the descriptor is closed in any case).
    static bool SyncAndClose(int descriptor) noexcept;

    // Removes the temporaries in the folder (a UTF-8 system path) that no
    // live writer holds: left by a process that died while writing. Only
    // regular files of this class's naming pattern; the number removed.
    static int RemoveAbandoned(const std::string& folder) noexcept;

private:
    // Drops the lock on the temporary (after its rename or removal).
    void Release() noexcept;

    std::string targetPath_;
    std::string temporaryPath_;
    int lockDescriptor_ = -1; // the temporary's lock, apart from the caller's descriptor
};
