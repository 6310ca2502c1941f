// Crossing presets of the randomizer folders into new settings.
#include "framework/module/YPresetRandomizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "framework/core/YRandomState.h"
#include "framework/module/YPresetStore.h"
#include "framework/platform/YXMLItem.h"

namespace YPresetRandomizer
{
namespace
{
constexpr const char* kSingleFolder = "Randomizer";
constexpr const char* kMultiFolder = "Randomizer Multi";
constexpr const char* kProbability = "Probability";
constexpr const char* kAllowPostProcessing = "AllowPostProcessing";
constexpr const char* kMerge = "Merge";
constexpr const char* kIterations = "Iterations";
constexpr const char* kActivePreset = "ActivePreset";
constexpr const char* kEdit = "Edit";
constexpr int64_t kDefaultWeight = 100;

uint32_t Draw() noexcept
{
    // The upper half of the 32-bit draw, so 0 to 65535.
    return g_RandomState32.Next() >> 16;
}

bool Coin() noexcept
{
    return (g_RandomState32.Next() >> 16) & 1;
}

YXMLItem* FindTopFolder(YXMLItem& root, const char* name)
{
    for (YXMLItem* item : root.SubItems())
        if (YPresetStore::IsFolder(*item) &&
            item->GetAttributeWithDefault(YPresetStore::kFolderName, YString()).Equals(name))
            return item;
    return nullptr;
}

// The index of the entry the walk stops at: r starts as a draw modulo the sum
// and the first entry after whose weight r is no longer positive is taken.
template <class Weights>
int32_t WeightedPick(const Weights& weights)
{
    // With weights 100 and 50 the sum is 150. A draw of 100 leaves 0 after the first entry and
    // picks index 0; a draw of 101 leaves 1, then -49, and picks index 1. When all weights are 0
    // the first entry is taken, and an empty list gives -1.
    int64_t sum = 0;
    for (int64_t weight : weights)
        sum += weight;
    int64_t r = sum > 0 ? int64_t(Draw()) % sum : sum;
    for (size_t i = 0; i < weights.size(); ++i)
    {
        r -= weights[i];
        if (r <= 0)
            return int32_t(i);
    }
    return -1;
}

int32_t DefaultIterations(int32_t left, bool multi)
{
    // For 10 presets left this gives max(3, 5) = 5, and for 4 it gives max(3, 2) = 3. The single
    // folder mixes less: 10 to the power 0.4 is about 2.5, cut to 2.
    if (multi)
        return std::max(std::min(left, 3), std::min(left / 2, 8));
    const auto k = int32_t(std::pow(double(left), 0.4));
    return std::clamp(k, 1, 7);
}
} // namespace

int64_t LeadingIntegerAttribute(YXMLItem& element, const YString& name, int64_t defaultValue)
{
    if (!element.HasAttribute(name))
        return defaultValue;
    // GetAttribute without a name reads the attribute that HasAttribute has just found, so no
    // other lookup may come between them.
    const YString text = element.GetAttribute();
    int64_t value = 0;
    // "75%" reads as 75 and "-5" as 0, because the sign is no digit. Capping at each step keeps
    // long digit strings from overflowing.
    for (int i = 0; i < text.Length() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - u'0'), std::numeric_limits<int32_t>::max());
    return value;
}

Mix MixFromStore(YXMLItem& root, const YString& weightSuffix, YXMLItem& result)
{
    YString weightName(kProbability);
    weightName.Append(weightSuffix);

    Mix mix;
    YXMLItem* folder = FindTopFolder(root, kSingleFolder);
    // The coin is thrown only when the single folder exists. The multi folder is used on heads or
    // when it is the only one; with neither, the whole store serves as the source.
    if (!folder || Coin())
    {
        if (YXMLItem* multiFolder = FindTopFolder(root, kMultiFolder))
        {
            folder = multiFolder;
            mix.multi = true;
        }
    }
    if (folder)
    {
        std::vector<YXMLItem*> subFolders;
        std::vector<int64_t> weights;
        for (YXMLItem* item : folder->SubItems())
        {
            if (!YPresetStore::IsFolder(*item))
                continue;
            subFolders.push_back(item);
            // Kept in step with subFolders, so the picked index fits both lists.
            weights.push_back(LeadingIntegerAttribute(*item, weightName, kDefaultWeight));
        }
        if (!subFolders.empty())
        {
            const int32_t picked = WeightedPick(weights);
            if (picked >= 0)
            {
                folder = subFolders[size_t(picked)];
                // Read only from a picked subfolder; without one, post-processing stays allowed.
                mix.postProcessing = LeadingIntegerAttribute(*folder, kAllowPostProcessing, 1) != 0;
            }
        }
    }
    YXMLItem& source = folder ? *folder : root;

    YPresetElementList presets;
    YPresetStore::CollectPresetElements(source, presets, false);
    mix.presetCount = presets.Count();
    if (presets.Count() < 2)
        return mix;

    int32_t base;
    // The first preset alone decides whether the base is picked by weight. If it has the
    // attribute, presets lacking it count as 100; if not, all are equally weighted.
    if (presets[0]->HasAttribute(weightName))
    {
        std::vector<int64_t> weights;
        for (YXMLItem* preset : presets)
            weights.push_back(LeadingIntegerAttribute(*preset, weightName, kDefaultWeight));
        base = WeightedPick(weights);
    }
    else
        base = int32_t(Draw() % uint32_t(presets.Count()));
    YPresetStore::ReadPresetData(*presets[base], result);
    // Taken out so that the base is not mixed with itself.
    YPresetStore::RemoveXMLItemPointerAt(presets, base, true);

    if (LeadingIntegerAttribute(source, kMerge, 1) != 0)
    {
        // Negative only when the attribute is missing, since the digits read never give less than
        // 0. A stored "0" therefore means no mixing, not the default.
        const int64_t iterations = LeadingIntegerAttribute(source, kIterations, -1);
        const int64_t k = iterations >= 0 ? iterations : DefaultIterations(presets.Count(), mix.multi);
        // A stored count may exceed the presets left; each is used at most once and the loop ends
        // when the list is empty.
        for (int64_t i = 0; i < k && !presets.IsEmpty(); ++i)
        {
            const auto index = int32_t(Draw() % uint32_t(presets.Count()));
            YXMLItem mixed;
            YPresetStore::ReadPresetData(*presets[index], mixed);
            YPresetStore::RemoveXMLItemPointerAt(presets, index, true);
            result.RandomMix(&mixed, true);
            YPresetStore::CopySharedAttributes(mixed, result);
            ++mix.mixedIn;
        }
    }
    // Done after the mixing, so the source folder's shared attributes replace those the mixed
    // presets brought in.
    YPresetStore::CopySharedAttributes(source, result);
    result.GetOrCreateSubItem(kActivePreset)->SetAttribute(kEdit, "1");
    mix.made = true;
    return mix;
}
} // namespace YPresetRandomizer
