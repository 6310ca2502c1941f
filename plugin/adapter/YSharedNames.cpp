#include "plugin/adapter/YSharedNames.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace
{
// Unit by unit, case and accents count: two keys are equal only when their
// texts are.
struct ExactOrder
{
    static bool Less(const YString& a, const YString& b) noexcept
    {
        const int length = std::min(a.Length(), b.Length());
        for (int i = 0; i < length; ++i)
            if (a.CharAt(i) != b.CharAt(i))
                return a.CharAt(i) < b.CharAt(i);
        return a.Length() < b.Length();
    }
    bool operator()(const std::pair<YString, YString>& a, const std::pair<YString, YString>& b) const noexcept
    {
        if (Less(a.first, b.first))
            return true;
        if (Less(b.first, a.first))
            return false;
        return Less(a.second, b.second);
    }
};

// The table lives as long as the process: only the product's own fixed
// names go in, so it stays small.
struct Table
{
    std::mutex lock;
    std::map<std::pair<std::string, int32_t>, YString> numbered;
    std::map<std::pair<YString, YString>, YString, ExactOrder> joined;
};

// A key of its own: a borrowed text may point into memory its lender frees.
YString OwnedCopy(const YString& text)
{
    YString copy;
    copy.Append(text);
    return copy;
}

Table& SharedTable()
{
    static Table table;
    return table;
}
} // namespace

YString YSharedNames::Numbered(const char* word, int32_t number)
{
    Table& table = SharedTable();
    std::pair<std::string, int32_t> key(word, number);
    const std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.numbered.find(key);
    if (found == table.numbered.end())
    {
        YString text(word);
        text.Append(YString::FromInteger(number));
        found = table.numbered.emplace(std::move(key), text).first;
    }
    return found->second;
}

YString YSharedNames::Joined(const YString& prefix, const YString& name)
{
    Table& table = SharedTable();
    const std::pair<YString, YString> key(prefix, name);
    const std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.joined.find(key);
    if (found == table.joined.end())
    {
        YString text(prefix);
        text.Append(name);
        found = table.joined.emplace(std::pair(OwnedCopy(prefix), OwnedCopy(name)), text).first;
    }
    return found->second;
}
