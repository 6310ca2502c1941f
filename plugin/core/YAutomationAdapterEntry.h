#pragma once

#include <memory>

#include "plugin/core/YAutomationAdapter.h"

// One entry of the plug-in's automation list: an adapter the plug-in owns, or
// one that an effect owns and lends to it (a special parameter the effect
// built itself), which the plug-in only drops from its list. Used like a
// pointer to the adapter; never null.
class YAutomationAdapterEntry
{
public:
    explicit YAutomationAdapterEntry(std::unique_ptr<YAutomationAdapter> owned) noexcept
        : owned_(std::move(owned)), adapter_(owned_.get())
    {
    }
    explicit YAutomationAdapterEntry(YAutomationAdapter& lent) noexcept : adapter_(&lent) {}

    YAutomationAdapter* get() const noexcept { return adapter_; }
    YAutomationAdapter* operator->() const noexcept { return adapter_; }
    YAutomationAdapter& operator*() const noexcept { return *adapter_; }
    bool IsOwned() const noexcept { return owned_ != nullptr; }

private:
    std::unique_ptr<YAutomationAdapter> owned_;
    YAutomationAdapter* adapter_; // the owned one, or the lent one
};
