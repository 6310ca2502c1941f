#pragma once

#include <cstdint>

#include "framework/core/YObject.h"
#include "framework/core/YString.h"

class YXMLItem;

// Who deletes the context that a text callback receives.
enum class YContextOwnership : int32_t
{
    None = 0,
    Borrowed = 1,
    Owned = 2,
};

// A named item that saves itself as one XML attribute (named by its key name)
// and loads itself back, falling back to its default when the attribute is
// missing. One thread at a time; the owner guards a shared storable.
class YStorable : public YObject
{
public:
    YStorable() noexcept = default;
    YStorable(const YStorable&) = delete;
    YStorable& operator=(const YStorable&) = delete;
    ~YStorable() override;

    // The storage text of the value; empty for a bare storable.
    virtual YString ToText();
    // Sets the value from a storage text; a bare storable ignores it.
    virtual void FromText(const YString& text);
    // Restores the default; false when nothing changed.
    virtual bool SetDefault();
    virtual bool SaveToXML(YXMLItem& item);
    virtual void LoadFromXML(YXMLItem& item);

    const YString& GetKeyName() const noexcept { return keyName_; }
    void SetKeyName(const YString& keyName) { keyName_ = keyName; }
    YObject* GetCallbackContext() const noexcept { return context_; }
    YContextOwnership GetContextOwnership() const noexcept { return ownership_; }

protected:
    // Replaces the context, deleting an owned previous one.
    void ReplaceCallbackContext(YObject* context, YContextOwnership ownership) noexcept;

private:
    YString keyName_ = "value";
    YContextOwnership ownership_ = YContextOwnership::None;
    YObject* context_ = nullptr;
};
