#pragma once

class YXMLItem;

// What every settings routine is handed: which way the settings move and the
// element they move through. One routine serves both directions. Lives on the
// stack of its caller's thread.
struct YStoreContext
{
    bool store = true; // true: write into the item; false: read from it
    YXMLItem* item = nullptr;

    bool IsStoring() const noexcept { return store; }
    bool IsLoading() const noexcept { return !store; }
};
