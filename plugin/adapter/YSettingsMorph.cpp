#include "plugin/adapter/YSettingsMorph.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "framework/platform/YXMLItem.h"

namespace
{
// One attribute as the four corners hold it.
struct MorphCorners
{
    std::array<double, 4> values{};
    bool numbers = true;   // all four present and finite numbers
    bool fraction = false; // one of them written with a point or an exponent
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
        corners.fraction = corners.fraction || text.find_first_of(".eE") != std::string::npos;
    }
    return corners;
}

// The n-th sibling of that name below the element, or null.
const YXMLItem* NthNamed(const YXMLItem* element, const YString& name, int n)
{
    if (!element)
        return nullptr;
    for (const YXMLItem* child : element->SubItems())
        if (child->GetName() == name && n-- == 0)
            return child;
    return nullptr;
}

// How many siblings before the child share its name.
int SameNamedBefore(const YXMLItem& parent, const YXMLItem& child)
{
    int n = 0;
    for (const YXMLItem* earlier : parent.SubItems())
    {
        if (earlier == &child)
            break;
        if (earlier->GetName() == child.GetName())
            ++n;
    }
    return n;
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
        if (!corners.numbers || !continuous)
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
    for (const YXMLItem* child : base.SubItems())
    {
        const int n = SameNamedBefore(base, *child);
        std::array<const YXMLItem*, 4> children{};
        for (size_t i = 0; i < elements.size(); ++i)
            children[i] = NthNamed(elements[i], child->GetName(), n);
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
