#pragma once

#include <memory>

#include "framework/core/YString.h"
#include "framework/platform/YXMLItem.h"

struct YStoreContext;

// A child element of a settings element that nothing reads yet (the
// side-chain equaliser's settings while the modulators have no equaliser):
// a load keeps a copy of it as it stood, a store writes that copy back
// unchanged, so loading and saving lose nothing. Used with the settings it
// belongs to (under their locks).
class YKeptElement
{
public:
    explicit YKeptElement(const char* name) : name_(name) {}

    // Load: keeps a copy of the item's child of that name, or nothing when
    // it has none. Store: writes the kept copy as that child, if any.
    void Exchange(const YStoreContext& context);
    // Nothing is kept any more (the settings went back to their defaults).
    void Forget() noexcept { element_.reset(); }
    const YXMLItem* Get() const noexcept { return element_.get(); }

private:
    YString name_;
    std::unique_ptr<YXMLItem> element_;
};
