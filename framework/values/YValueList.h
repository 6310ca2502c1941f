#pragma once

#include <type_traits>

#include "framework/core/YStringList.h"
#include "framework/values/YValueIndexed.h"

// Chooses one text of a list known only at run time: the first count texts of
// a YStringList (YValueList<YString, YStringList const&, int>) or of an array
// of static 8-bit texts (YValueList<char const*, char const* const*, int>).
// The list is borrowed and must outlive the value; the value shares or borrows
// its texts. Storage is the plain item text, never the text callback's; a
// stored text that is no longer in the list keeps the current item. One
// thread at a time.
template <class T, class L, class I>
class YValueList : public YValueIndexed
{
    static_assert(std::is_same_v<I, int>, "list values hold an int index");

public:
    YValueList(const YValueLink<int>& link, L items, int count) : YValueIndexed(link), items_(items), count_(count)
    {
        Bind();
    }

    YString ToText() override { return FormatText(); }
    void FromText(const YString& text) override { ParseText(text); }
    // A list has no "default" or "value" in a definition.
    void LoadDefinition(YXMLItem& element) override { YValue::LoadDefinition(element); }
    // The first item whose text equals the text (case and accents ignored);
    // an unknown text changes nothing.
    bool ParseText(const YString& text) override
    {
        for (int i = 0; i < count_; ++i)
            if (YString::Compare(ItemText(i), text) == 0)
                return AssignIndex(i);
        return false;
    }
    int GetItemCount() const override { return count_; }

protected:
    YString ItemText(int index) const override { return YString(items_[index]); }

private:
    L items_;
    int count_;
};

using YValueStringList = YValueList<YString, YStringList const&, int>;
using YValueTextList = YValueList<char const*, char const* const*, int>;
