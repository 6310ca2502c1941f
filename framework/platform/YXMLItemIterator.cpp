/*
 * Two cursors over an item tree: one steps through the direct subitems whose names match, the
 * other walks the descendants depth first on its own stack, without recursion. GetItem repeats the
 * last hit and throws once Next has returned null.
 */
#include "framework/platform/YXMLItemIterator.h"

#include "framework/core/YException.h"

namespace
{
[[noreturn]] void ThrowNotInitialized()
{
    YThrowUntranslated("XML item iterator has not been initialized.");
}
} // namespace

void YXMLItemIterator::Init(YXMLItem* item, const YString& name)
{
    item_ = item;
    name_ = name;
    index_ = -1;
    current_ = nullptr;
}

template <class Matches>
YXMLItem* YXMLItemIterator::Advance(Matches matches)
{
    current_ = nullptr;
    if (!item_)
        return nullptr;
    const YXMLItemList& subitems = item_->SubItems();
    // The increment comes first, so a search resumes just past the last hit: at 0 from -1, at 3
    // after a hit at 2.
    for (++index_; index_ < subitems.Count(); ++index_)
        if (matches(subitems[index_]->GetName()))
            return current_ = subitems[index_];
    return nullptr;
}

YXMLItem* YXMLItemIterator::Next()
{
    return Advance([this](const YString& name) { return YString::Compare(name, name_) == 0; });
}

YXMLItem* YXMLItemIterator::NextWithPrefix()
{
    return Advance([this](const YString& name) { return YString::Compare(name, 0, name_, 0, name_.Length()) == 0; });
}

YXMLItem* YXMLItemIterator::GetItem() const
{
    if (!current_)
        ThrowNotInitialized();
    return current_;
}

void YXMLItemTreeIterator::Init(YXMLItem* root)
{
    stack_.Clear();
    stack_.Add({root, -1});
    // Until the first Next, GetItem gives the root, which Next itself does not return.
    current_ = root;
}

YXMLItem* YXMLItemTreeIterator::Next()
{
    while (!stack_.IsEmpty())
    {
        Level& top = stack_[stack_.Count() - 1];
        ++top.index;
        if (top.index < top.item->SubItems().Count())
        {
            YXMLItem* child = top.item->SubItems()[top.index];
            current_ = child;
            if (child->Attributes().Count() > 0 || child->SubItems().Count() > 0)
                stack_.Add({child, -1});
            return child;
        }
        // The level beneath kept its index, so the walk goes on there: with b inside a, then c,
        // the order is a, b, c.
        stack_.RemoveAt(stack_.Count() - 1);
    }
    current_ = nullptr;
    return nullptr;
}

YXMLItem* YXMLItemTreeIterator::GetItem() const
{
    if (!current_)
        ThrowNotInitialized();
    return current_;
}
