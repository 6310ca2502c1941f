#pragma once

#include <functional>

// What keeps other threads off a current-preset record while the preset
// layer reads or writes its key and name. A plug-in's record is rewritten by
// a host's state load on the host's thread too, so its managers run these
// sections under the plug-in's locks; a record that only the GUI thread
// touches needs no guard. Called on the GUI thread, or on a thread that
// already holds what the guard takes.
class YPresetRecordGuard
{
public:
    // Runs the section while no other thread writes the record.
    virtual void Read(const std::function<void()>& section) = 0;
    // Runs the section while no other thread reads or writes the record.
    virtual void Change(const std::function<void()>& section) = 0;

protected:
    ~YPresetRecordGuard() = default;
};
