#include "plugin/adapter/YSettingsMorph.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/platform/YXMLItem.h"

namespace
{
// One attribute as the four corners hold it.
struct MorphCorners
{
    std::array<double, 4> values{};
    bool numbers = true;   // all four present and finite numbers
    bool fraction = false; // one of them written with a point or an exponent
    bool equal = true;     // the corners of weight all hold the same number
};

bool ParseNumber(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end && std::isfinite(value);
}

// Corners of no weight take no part: an empty slot there blocks nothing.
MorphCorners ReadCorners(const std::array<const YXMLItem*, 4>& elements, const std::array<double, 4>& weights,
                         const YString& name)
{
    MorphCorners corners;
    const double* first = nullptr; // the first corner's value
    for (size_t i = 0; i < elements.size() && corners.numbers; ++i)
    {
        if (weights[i] == 0.0)
            continue;
        if (!elements[i])
        {
            corners.numbers = false;
            break;
        }
        // An absent attribute reads as the empty text, which is no number.
        const std::string text = elements[i]->GetAttributeWithDefault(name, YString()).ToStdString();
        corners.numbers = ParseNumber(text, corners.values[i]);
        if (!first)
            first = &corners.values[i];
        corners.equal = corners.equal && corners.values[i] == *first;
        corners.fraction = corners.fraction || text.find_first_of(".eE") != std::string::npos;
    }
    return corners;
}

struct NameHash
{
    size_t operator()(const YString& name) const noexcept { return name.Hash(); }
};

// The children of an element by name, each name's in their order.
using ChildrenByName = std::unordered_map<YString, std::vector<const YXMLItem*>, NameHash>;

ChildrenByName GroupChildren(const YXMLItem* element)
{
    ChildrenByName groups;
    if (element)
        for (const YXMLItem* child : element->SubItems())
            groups[child->GetName()].push_back(child);
    return groups;
}

void BlendElement(const std::array<const YXMLItem*, 4>& elements, const std::array<double, 4>& weights, size_t dominant,
                  const std::vector<YString>* continuousKeys, YXMLItem& result)
{
    const YXMLItem& base = *elements[dominant];
    for (const YAttribute* attribute : base.Attributes())
    {
        const MorphCorners corners = ReadCorners(elements, weights, attribute->name);
        const bool continuous =
            corners.fraction || (continuousKeys && std::find(continuousKeys->begin(), continuousKeys->end(),
                                                             attribute->name) != continuousKeys->end());
        // A value the corners share stays exact: a weighted sum of equal
        // values may round away from them.
        if (!corners.numbers || !continuous || corners.equal)
        {
            result.SetAttribute(attribute->name, attribute->value);
            continue;
        }
        double sum = 0.0;
        for (size_t i = 0; i < weights.size(); ++i)
            if (weights[i] != 0.0)
                sum += weights[i] * corners.values[i];
        SetAttributeDouble(result, attribute->name, sum);
    }
    if (base.SubItems().Count() == 0)
        return;
    // The n-th child of a name meets the n-th of that name in each corner.
    std::array<ChildrenByName, 4> corners;
    for (size_t i = 0; i < elements.size(); ++i)
        corners[i] = GroupChildren(elements[i]);
    std::unordered_map<YString, size_t, NameHash> seen;
    for (const YXMLItem* child : base.SubItems())
    {
        const size_t n = seen[child->GetName()]++;
        std::array<const YXMLItem*, 4> children{};
        for (size_t i = 0; i < elements.size(); ++i)
        {
            const auto group = corners[i].find(child->GetName());
            if (group != corners[i].end() && n < group->second.size())
                children[i] = group->second[n];
        }
        YXMLItem& blended = *result.AddSubItem(child->GetName());
        blended.SetText(child->GetText());
        BlendElement(children, weights, dominant, nullptr, blended);
    }
}
} // namespace

std::array<double, 4> MorphWeights(double x, double y) noexcept
{
    x = std::isfinite(x) ? std::clamp(x, 0.0, 1.0) : 0.0;
    y = std::isfinite(y) ? std::clamp(y, 0.0, 1.0) : 0.0;
    return {(1.0 - x) * (1.0 - y), x * (1.0 - y), (1.0 - x) * y, x * y};
}

void BlendSettings(const std::array<const YXMLItem*, 4>& documents, const std::array<double, 4>& weights,
                   const std::vector<YString>& continuousKeys, YXMLItem& result)
{
    size_t dominant = 0;
    for (size_t i = 1; i < documents.size(); ++i)
        if (documents[i] && (!documents[dominant] || weights[i] > weights[dominant]))
            dominant = i;
    result.Clear();
    if (!documents[dominant])
        return;
    if (weights[dominant] == 1.0)
    {
        result.Assign(*documents[dominant]);
        return;
    }
    result.SetName(documents[dominant]->GetName());
    result.SetText(documents[dominant]->GetText());
    BlendElement(documents, weights, dominant, &continuousKeys, result);
}
