#pragma once

#include <cstdint>

#include "framework/core/YList.h"
#include "framework/platform/YXMLItem.h"

// Walks the direct subitems of one name (or name prefix). The subitem list is
// read afresh at each step.
class YXMLItemIterator
{
public:
    YXMLItemIterator() = default;
    YXMLItemIterator(YXMLItem* item, const YString& name) { Init(item, name); }

    void Init(YXMLItem* item, const YString& name);
    YXMLItem* Next();
    // Matches subitems whose names begin with the iterator's name.
    YXMLItem* NextWithPrefix();
    YXMLItem* GetItem() const;

private:
    template <class Matches>
    YXMLItem* Advance(Matches matches);

    YXMLItem* item_ = nullptr;
    YXMLItem* current_ = nullptr;
    YString name_;
    int32_t index_ = -1;
};

// Returns every descendant of a root once, in document order.
class YXMLItemTreeIterator
{
public:
    void Init(YXMLItem* root);
    YXMLItem* Next();
    YXMLItem* GetItem() const;

private:
    struct Level
    {
        YXMLItem* item;
        int32_t index;
    };
    YArray<Level> stack_;
    YXMLItem* current_ = nullptr;
};
