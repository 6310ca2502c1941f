#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/core/SubstringSearch.h"
#include "framework/core/YException.h"
#include "framework/core/YRandomState.h"
#include "plugin/core/ParameterNaming.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/core/YSharedParameterIdentifiers.h"

namespace
{
// SetParameterIfChanged leaves values closer than this alone.
constexpr double kChangeThreshold = 1e-7;

// The prefix tried when a name is not found as it is.
constexpr const char* kFirstBandPrefix = "Band 1 ";

// Runs call(adapter, value index) on the adapter that holds the global index;
// the neutral result for an index no adapter holds, and after a failure.
// Outside a block the call holds the editor lock (see YSettingsAccess), so
// the list and the settings that are no atomics stay as they are meanwhile.
template <class Result, class Call>
Result AccessParameter(YAudioPlugin& plugin, const char* label, int32_t index, Result neutral, Call call) noexcept
{
    return YGuarded(label, neutral,
                    [&]() -> Result
                    {
                        YSettingsRead access(&plugin);
                        int32_t v = 0;
                        YAutomationAdapter* adapter = plugin.FindAutomationAdapter(index, v);
                        return adapter ? call(*adapter, v) : neutral;
                    });
}

YString WithFirstBandPrefix(const YString& text)
{
    YString prefixed(kFirstBandPrefix);
    prefixed.Append(text);
    return prefixed;
}

// values[k] = the adapter's value first + k; 0 for one whose read fails. A
// single value is read directly, without the batch call's extra step.
void ReadAdapterValues(YAutomationAdapter& adapter, int32_t first, int32_t count, double* values) noexcept
{
    if (count == 1)
    {
        values[0] = YGuarded("YAudioPlugin::GetParameter", 0.0, [&] { return adapter.GetValue(first); });
        return;
    }
    if (YGuarded("YAudioPlugin::GetParameter", false,
                 [&]
                 {
                     adapter.GetValues(first, count, values);
                     return true;
                 }))
        return;
    for (int32_t k = 0; k < count; ++k)
        values[k] = YGuarded("YAudioPlugin::GetParameter", 0.0, [&] { return adapter.GetValue(first + k); });
}

// values[k] = the adapter's value first + k, unguarded: the caller guards
// the whole read. A type of its own, so that the walk below reads inline.
struct ReadValuesDirectly
{
    void operator()(YAutomationAdapter& adapter, int32_t first, int32_t count, double* values) const
    {
        if (count == 1)
            values[0] = adapter.GetValue(first);
        else
            adapter.GetValues(first, count, values);
    }
};

// Reads the values of the adapters in order into values, at most count,
// checking on the way that the numbering is current (each adapter starts
// where the one before it ended, and they end at the total): one pass over
// the list instead of a check and then a read. Returns how many were read,
// or 0 where the numbering is not current. The common adapter, whole and
// before the end of count, costs a compare, a sum and its read: hundreds of
// them are read after every load.
template <class Read>
int32_t ReadAdaptersInOrder(const std::vector<YAutomationAdapterEntry>& adapters, int32_t total, double* values,
                            int32_t count, Read read)
{
    int32_t nextFirst = 0;
    double* out = values;
    for (const YAutomationAdapterEntry& entry : adapters)
    {
        YAutomationAdapter& adapter = *entry.get();
        if (adapter.GetFirstIndex() != nextFirst)
            return 0;
        const int32_t n = adapter.GetValueCount();
        nextFirst += n;
        if (nextFirst <= count)
        {
            if (n > 0)
                read(adapter, 0, n, out);
            out += n;
        }
        else if (const int32_t rest = count - int32_t(out - values); rest > 0)
        {
            read(adapter, 0, rest, out);
            out += rest;
        }
    }
    return nextFirst == total ? int32_t(out - values) : 0;
}
} // namespace

void YAudioPlugin::SetParameter(int32_t index, bool quiet, double value)
{
    AccessParameter(*this, "YAudioPlugin::SetParameter", index, 0,
                    [&](AutomationAdapter& adapter, int32_t v)
                    {
                        adapter.SetValue(v, quiet, value);
                        return 0;
                    });
}

void YAudioPlugin::SetParameterIfChanged(int32_t index, bool quiet, double value)
{
    AccessParameter(*this, "YAudioPlugin::SetParameterIfChanged", index, 0,
                    [&](AutomationAdapter& adapter, int32_t v)
                    {
                        if (std::fabs(adapter.GetValue(v) - value) > kChangeThreshold)
                            adapter.SetValue(v, quiet, value);
                        return 0;
                    });
}

double YAudioPlugin::GetParameter(int32_t index)
{
    return AccessParameter(*this, "YAudioPlugin::GetParameter", index, 0.0,
                           [](AutomationAdapter& adapter, int32_t v) { return adapter.GetValue(v); });
}

void YAudioPlugin::ReadParameters(int32_t count, const std::function<void(int32_t, const double*, int32_t)>& take)
{
    YGuardedVoid(
        "YAudioPlugin::ReadParameters",
        [&]
        {
            if (count <= 0)
                return;
            YSettingsRead access(this);
            // Every index below is written before take reads it.
            const std::unique_ptr<double[]> values = std::make_unique_for_overwrite<double[]>(size_t(count));
            int32_t index = 0;
            // While the numbering is current the adapters are read in
            // order in one pass under one guard: hundreds of one-value
            // adapters then cost a call each, not a guarded call and
            // a batch's bookkeeping each. A failed read reads them
            // again one guarded call at a time.
            // Where the numbering is not current, FindAutomationAdapter
            // answers for every index.
            try
            {
                index = ReadAdaptersInOrder(adapters_, totalValueCount_, values.get(), count, ReadValuesDirectly{});
            }
            catch (...)
            {
                index = ReadAdaptersInOrder(adapters_, totalValueCount_, values.get(), count, ReadAdapterValues);
            }
            for (; index < count; ++index)
            {
                int32_t v = 0;
                values[size_t(index)] = 0.0;
                if (AutomationAdapter* adapter = FindAutomationAdapter(index, v))
                    ReadAdapterValues(*adapter, v, 1, &values[size_t(index)]);
            }
            take(0, values.get(), count);
        });
}

YString YAudioPlugin::GetParameterName(int32_t index)
{
    return AccessParameter(*this, "YAudioPlugin::GetParameterName", index, YString(),
                           [](AutomationAdapter& adapter, int32_t v) { return adapter.GetName(v); });
}

YString YAudioPlugin::GetParameterValueName(int32_t index)
{
    return AccessParameter(*this, "YAudioPlugin::GetParameterValueName", index, YString(),
                           [](AutomationAdapter& adapter, int32_t v) { return adapter.GetValueName(v); });
}

YString YAudioPlugin::GetParameterValueNameFrom01(int32_t index, double value)
{
    return AccessParameter(*this, "YAudioPlugin::GetParameterValueNameFrom01", index, YString(),
                           [&](AutomationAdapter& adapter, int32_t v) { return adapter.GetValueNameFrom01(v, value); });
}

double YAudioPlugin::ParseParameterValueName(int32_t index, const YString& text)
{
    return AccessParameter(*this, "YAudioPlugin::ParseParameterValueName", index, 0.0,
                           [&](AutomationAdapter& adapter, int32_t v) { return adapter.ParseValueName(v, text); });
}

YString YAudioPlugin::GetParameterUnitsName(int32_t index)
{
    return AccessParameter(*this, "YAudioPlugin::GetParameterUnitsName", index, YString(),
                           [](AutomationAdapter& adapter, int32_t v) { return adapter.GetUnitsName(v); });
}

int32_t YAudioPlugin::GetParameterType(int32_t index)
{
    return AccessParameter(*this, "YAudioPlugin::GetParameterType", index, int32_t(YPluginParameterType::Float),
                           [](AutomationAdapter& adapter, int32_t v) { return adapter.GetType(v); });
}

double YAudioPlugin::GetParameterDefaultValue(int32_t index)
{
    return AccessParameter(*this, "YAudioPlugin::GetParameterDefaultValue", index, 0.5,
                           [](AutomationAdapter& adapter, int32_t v) { return adapter.GetDefaultValue(v); });
}

int32_t YAudioPlugin::GetParameterStepCount(int32_t index)
{
    return AccessParameter(*this, "YAudioPlugin::GetParameterStepCount", index, int32_t(0),
                           [](AutomationAdapter& adapter, int32_t v) { return adapter.GetStepCount(v); });
}

bool YAudioPlugin::IsParameterRandomizable(int32_t index)
{
    return AccessParameter(*this, "YAudioPlugin::IsParameterRandomizable", index, false,
                           [](AutomationAdapter& adapter, int32_t) { return adapter.IsRandomizable(); });
}

// --- Identifiers ----------------------------------------------------------------

void YAudioPlugin::AddIdentifierParts(AutomationAdapter& adapter, int32_t valueIndex, YNameParts& parts)
{
    parts.AddKept(adapter.GetPrefix());
    adapter.AddFullNameParts(valueIndex, parts);
    parts.Add(adapter.GetName(valueIndex));
}

YString YAudioPlugin::MakeIdentifier(AutomationAdapter& adapter, int32_t valueIndex)
{
    YNameParts parts;
    AddIdentifierParts(adapter, valueIndex, parts);
    return parts.Joined();
}

bool YAudioPlugin::IsIdentifier(const YString& identifier, AutomationAdapter& adapter, int32_t valueIndex)
{
    YNameParts parts;
    AddIdentifierParts(adapter, valueIndex, parts);
    return parts.IsJoinedAs(identifier);
}

bool YAudioPlugin::BuildIdentifierCache()
{
    // Another instance with the same list made these texts already: checking
    // them against the parts costs a fraction of joining them anew.
    bool complete = true;
    auto matches = [&](const YStringList& identifiers)
    {
        bool same = true;
        VisitAutomationValues(totalValueCount_,
                              [&](int32_t i, AutomationAdapter* adapter, int32_t v)
                              {
                                  if (!adapter)
                                      complete = false;
                                  else if (same && complete && !IsIdentifier(identifiers[i], *adapter, v))
                                      same = false;
                              });
        return same && complete;
    };
    auto build = [&]() -> std::shared_ptr<const YStringList>
    {
        if (!complete)
            return nullptr; // an incomplete list is kept by no one
        auto identifiers = std::make_shared<YStringList>();
        identifiers->ReserveCount(totalValueCount_);
        VisitAutomationValues(totalValueCount_,
                              [&](int32_t, AutomationAdapter* adapter, int32_t v)
                              {
                                  if (!adapter)
                                      complete = false;
                                  else if (complete)
                                      identifiers->Add(MakeIdentifier(*adapter, v));
                              });
        return complete ? identifiers : nullptr;
    };
    identifiers_ = ShareParameterIdentifiers(totalValueCount_, matches, build);
    return identifiers_ != nullptr;
}

YString YAudioPlugin::GetParameterID(int32_t index)
{
    return YGuarded("YAudioPlugin::GetParameterID", YString(),
                    [&]
                    {
                        if (!identifiers_ && !BuildIdentifierCache())
                            return YString();
                        return index >= 0 && index < identifiers_->Count() ? (*identifiers_)[index] : YString();
                    });
}

void YAudioPlugin::BuildIdentifierIndex()
{
    identifierIndexBuilt_ = true;
    identifierIndex_.Clear();
    for (int32_t i = 0; i < totalValueCount_; ++i)
        identifierIndex_.Add(GetParameterID(i), i);
}

void YAudioPlugin::BuildNormalizedIdentifierIndex()
{
    normalizedIdentifierIndexBuilt_ = true;
    normalizedIdentifierIndex_.Clear();
    for (int32_t i = 0; i < totalValueCount_; ++i)
        normalizedIdentifierIndex_.Add(NormalizeParameterIdentifier(GetParameterID(i)), i);
}

int32_t YAudioPlugin::FindInIndex(const YStringHashMap& index, const YString& text) const noexcept
{
    const int32_t* found = index.Find(text);
    return found ? *found : -1;
}

int32_t YAudioPlugin::FindParameterByID(const YString& text)
{
    if (text.IsEmpty())
        return 0;
    if (!identifierIndexBuilt_)
        BuildIdentifierIndex();
    const int32_t found = FindInIndex(identifierIndex_, text);
    return found >= 0 ? found : FindInIndex(identifierIndex_, WithFirstBandPrefix(text));
}

int32_t YAudioPlugin::FindParameterByName(YString& text, YString* foundIdentifier)
{
    const int32_t byIdentifier = FindParameterByID(text);
    if (byIdentifier >= 0)
        return byIdentifier;
    if (!normalizedIdentifierIndexBuilt_)
        BuildNormalizedIdentifierIndex();

    RewriteParenthesizedName(text);
    int32_t found = FindInIndex(normalizedIdentifierIndex_, text);
    if (found < 0)
        found = FindInIndex(normalizedIdentifierIndex_, WithFirstBandPrefix(text));
    if (found >= 0)
    {
        if (foundIdentifier)
            *foundIdentifier = GetParameterID(found);
        return found;
    }

    SubstringSearch search;
    PrepareSubstringSearch(search, text, false);
    for (int32_t i = 0; i < totalValueCount_; ++i)
    {
        const YString identifier = GetParameterID(i);
        if (RunSubstringSearch(search, identifier, 0) >= 0)
        {
            if (foundIdentifier)
                *foundIdentifier = identifier;
            return i;
        }
    }

    int32_t best = 0;
    int32_t bestScore = 0;
    for (int32_t i = 0; i < totalValueCount_; ++i)
    {
        const int32_t score = YString::MatchScore(text, GetParameterID(i));
        if (score > bestScore)
        {
            bestScore = score;
            best = i;
        }
    }
    if (bestScore > 0 && foundIdentifier)
        *foundIdentifier = GetParameterID(best);
    return best;
}

int32_t YAudioPlugin::PickRandomParameter(const YStringList& excluded)
{
    std::vector<int32_t> candidates;
    for (int32_t i = 0; i < totalValueCount_; ++i)
    {
        if (!IsParameterRandomizable(i))
            continue;
        const YString identifier = GetParameterID(i);
        bool allowed = true;
        for (const YString& text : excluded)
            if (!text.IsEmpty() && identifier.Find(text) >= 0)
            {
                allowed = false;
                break;
            }
        if (allowed && IsRandomTargetAllowed(i))
            candidates.push_back(i);
    }
    if (candidates.empty())
        return -1;
    const uint32_t x = g_RandomState32.Next();
    return candidates[(x >> 16) % uint32_t(candidates.size())];
}
