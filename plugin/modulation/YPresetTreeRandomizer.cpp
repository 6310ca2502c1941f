#include "plugin/modulation/YPresetTreeRandomizer.h"

#include <algorithm>
#include <cmath>

#include "framework/core/YException.h"
#include "framework/core/YRandomState.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"

namespace
{
uint32_t DrawHighBits() noexcept
{
    return g_RandomState32.Next() >> 16;
}

int32_t IntegerAttribute(const YXMLItem& item, const YString& key, int32_t defaultValue)
{
    const YString text = item.GetAttributeWithDefault(key, YString());
    if (text.IsEmpty())
        return defaultValue;
    return int32_t(YString::ToInteger(text));
}

YXMLItem* TopFolder(YXMLItem& tree, const char* name)
{
    for (YXMLItem* child : tree.SubItems())
        if (child->GetName().Equals("Directory") &&
            child->GetAttributeWithDefault("Name", YString()).Equals(YString(name)))
            return child;
    return nullptr;
}

// The weighted pick among items: r = draw mod total, then the first item that
// brings r to 0 or below; none (or no weights) gives -1.
int32_t WeightedPick(const std::vector<YXMLItem*>& items, const YString& weightKey)
{
    int64_t total = 0;
    for (YXMLItem* item : items)
        total += IntegerAttribute(*item, weightKey, 100);
    int64_t r = total;
    if (total > 0)
        r = int64_t(DrawHighBits() % uint64_t(total));
    for (size_t i = 0; i < items.size(); ++i)
    {
        r -= IntegerAttribute(*items[i], weightKey, 100);
        if (r <= 0)
            return int32_t(i);
    }
    return -1;
}
} // namespace

void CollectPresetElements(YXMLItem& folder, std::vector<YXMLItem*>& presets, bool skip)
{
    std::vector<YXMLItem*> folders;
    for (YXMLItem* child : folder.SubItems())
    {
        if (child->GetName().Equals("preset"))
            presets.push_back(child);
        else if (child->GetName().Equals("Directory"))
        {
            const YString name = child->GetAttributeWithDefault("Name", YString());
            if (skip && (name.Equals("Randomizer") || name.Equals("Randomizer Multi")))
                continue;
            folders.push_back(child);
        }
    }
    std::stable_sort(folders.begin(), folders.end(),
                     [](YXMLItem* a, YXMLItem* b)
                     {
                         return YString::Compare(a->GetAttributeWithDefault("Name", YString()),
                                                 b->GetAttributeWithDefault("Name", YString())) < 0;
                     });
    for (YXMLItem* child : folders)
        CollectPresetElements(*child, presets, false);
}

void LoadPresetElementXML(const YXMLItem& preset, YXMLItem& target)
{
    const YXMLItem& element = preset;
    if (const_cast<YXMLItem&>(element).HasAttribute("compressed"))
    {
        YMemoryStream stream;
        element.GetBinaryDataToStream(stream, false);
        target.LoadCompressedOrPlain(stream);
        return;
    }
    target.Assign(preset);
}

void ApplySharedAttributes(const YXMLItem& source, YXMLItem& target)
{
    for (int32_t i = 0; i < 100; ++i)
    {
        const YString key = IndexedKey("SharedAttribute", i);
        YString value;
        if (FindAttributeText(const_cast<YXMLItem&>(source), key, value))
        {
            target.SetAttribute(key, value);
            continue;
        }
        YXMLItem* parent = source.GetParent();
        if (!parent || !FindAttributeText(*parent, key, value))
            return;
        target.SetAttribute(key, value);
    }
}

int32_t YPresetTreeRandomizer::Run(YXMLItem* tree) const
{
    YXMLItem* folder = nullptr;
    bool multi = false;
    bool allowPost = true;
    int32_t found = 0;
    if (tree)
    {
        folder = TopFolder(*tree, "Randomizer");
        if (!folder || (g_RandomState32.Next() & 0x10000u))
            if (YXMLItem* mixed = TopFolder(*tree, "Randomizer Multi"))
            {
                folder = mixed;
                multi = true;
            }
        YString weightKey("Probability");
        weightKey.Append(attributeSuffix);
        if (folder)
        {
            std::vector<YXMLItem*> alternatives;
            for (YXMLItem* child : folder->SubItems())
                if (child->GetName().Equals("Directory"))
                    alternatives.push_back(child);
            if (!alternatives.empty())
            {
                const int32_t pick = WeightedPick(alternatives, weightKey);
                if (pick >= 0)
                {
                    folder = alternatives[size_t(pick)];
                    allowPost = IntegerAttribute(*folder, "AllowPostProcessing", 1) != 0;
                }
            }
        }
        YXMLItem& group = folder ? *folder : *tree;
        std::vector<YXMLItem*> presets;
        CollectPresetElements(group, presets, false);
        found = int32_t(presets.size());
        if (presets.size() >= 2)
        {
            size_t first;
            if (presets.front()->HasAttribute(weightKey))
            {
                const int32_t pick = WeightedPick(presets, weightKey);
                first = pick >= 0 ? size_t(pick) : 0;
            }
            else
                first = DrawHighBits() % presets.size();
            YXMLItem result("settings");
            LoadPresetElementXML(*presets[first], result);
            presets.erase(presets.begin() + std::ptrdiff_t(first));
            if (IntegerAttribute(group, "Merge", 1) != 0)
            {
                const int32_t k = int32_t(presets.size());
                int32_t mixes;
                if (group.HasAttribute("Iterations"))
                    mixes = IntegerAttribute(group, "Iterations", 0);
                else if (multi)
                    mixes = std::max(std::min(k, 3), std::min(k / 2, 8));
                else
                    mixes = std::clamp(int32_t(std::trunc(std::pow(double(k), 0.4))), 1, 7);
                for (int32_t done = 0; done < mixes && !presets.empty(); ++done)
                {
                    const size_t index = DrawHighBits() % presets.size();
                    YXMLItem other("settings");
                    LoadPresetElementXML(*presets[index], other);
                    presets.erase(presets.begin() + std::ptrdiff_t(index));
                    result.RandomMix(&other, true);
                    ApplySharedAttributes(other, result);
                }
            }
            ApplySharedAttributes(group, result);
            result.GetOrCreateSubItem("ActivePreset")->SetAttribute("Edit", "1");
            if (load)
            {
                try
                {
                    load(result);
                }
                catch (const YException&)
                {
                }
            }
        }
    }
    if (allowPost && postProcess)
        postProcess();
    return multi ? found * found : found;
}
