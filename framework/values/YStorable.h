#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YObject.h"
#include "framework/core/YString.h"

class YXMLItem;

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
    // The context a text callback receives (owned or borrowed), or null.
    YObject* GetCallbackContext() const noexcept { return context_; }
    bool OwnsCallbackContext() const noexcept { return ownedContext_ != nullptr; }

protected:
    // Borrows the context (null: none), deleting an owned previous one; the
    // context owned already stays owned.
    void BorrowCallbackContext(YObject* context) noexcept;
    // Takes the context, deleting an owned previous one.
    void OwnCallbackContext(std::unique_ptr<YObject> context) noexcept;

private:
    YString keyName_ = "value";
    std::unique_ptr<YObject> ownedContext_;
    YObject* context_ = nullptr; // the owned context or a borrowed one
};
