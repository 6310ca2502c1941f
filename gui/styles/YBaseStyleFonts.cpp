// The description loader's fonts: the faces a font element names, in
// order, else the font file of the package the element names by "id", else
// the platform equivalent of its last face, a fixed list of common names
// and finally the first font installed on the system.
#include <algorithm>
#include <cstring>

#include "framework/core/YException.h"
#include "framework/module/YResourcePackage.h"
#include "framework/platform/YXMLItem.h"
#include "gui/drawing/YSystemFonts.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/styles/YStyleAttributes.h"

using namespace YStyleAttributes;

namespace
{
constexpr const char* kLastResortFonts[] = {"Arial",    "Tahoma",       "Geneva",         "MS Serif",
                                            "New York", "Lucinda Sans", "Lucinda Grande", "Arial Narrow",
                                            "Courier",  "Courier New"};

// Only as many characters as the shorter text has are compared, so both "Lucinda" and "Lucinda
// Sans Unicode" agree with "Lucinda Sans".
bool AgreesOnStart(const YString& name, const YString& known)
{
    return YString::Compare(name, 0, known, 0, std::min(name.Length(), known.Length())) == 0;
}

// The family a platform offers in place of a family that did not load.
YString PlatformEquivalent(const YString& name)
{
    static const char* const kPairs[][2] = {{"Tahoma", "Geneva"}, {"MS Serif", "New York"}};
    for (const auto& pair : kPairs)
    {
        if (name.Equals(pair[0]))
            return pair[1];
        if (name.Equals(pair[1]))
            return pair[0];
    }
    // The order matters for a name as short as "Lucinda", which agrees with both families: this
    // test comes first, so it gets "Lucinda Grande".
    if (AgreesOnStart(name, "Lucinda Sans"))
        return "Lucinda Grande";
    if (AgreesOnStart(name, "Lucinda Grande"))
        return "Lucinda Sans Unicode";
    return "Arial";
}

// Turns a load failure into false so that LoadFont can go on to its next candidate. Running out of
// memory says nothing about the face and is passed on to the caller.
bool TryLoadSystemFont(YFont& font, const YString& name, bool bold, bool italic)
{
    try
    {
        font.LoadSystemFont(name, bold, italic, true);
        return true;
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException&)
    {
        return false;
    }
}

bool HasName(YXMLItem& face)
{
    return !face.GetAttributeWithDefault("name", "").IsEmpty();
}
} // namespace

// Changes the size only when the item has a "height"; without one even a "width" is ignored and
// the caller's values stand. LoadFont relies on this to apply the element's size first and a
// face's size over it.
void YBaseStyle::ReadFontSize(YXMLItem& element, int32_t& width, int32_t& height, double factor)
{
    if (!element.HasAttribute("height"))
        return;
    // GetAttribute() without a name returns the attribute HasAttribute has just found, so it must
    // be read before ReadNumber looks up "width".
    const double h = YString::ToDouble(element.GetAttribute()) * factor;
    double w = ReadNumber(element, "width", 0.0) * factor;
    // A missing width, or one below 1 after the factor, follows the height: height 10 with factor
    // 3 gives 30 by 30 before ScaleX and ScaleY.
    if (w < 1)
        w = h;
    width = ScaleX(TruncateToInt32(w));
    height = ScaleY(TruncateToInt32(h));
}

// Expects the caller to have just found "id" with HasAttribute, since it reads that attribute
// without naming it. On false the font may already have been freed and data replaced, so the
// caller must load another font.
bool YBaseStyle::LoadPackagedFont(YFont& font, std::vector<uint8_t>& data, YXMLItem& element)
{
    try
    {
        YResourceEntry& entry = GetPackagedResource(GetResources(), element.GetAttribute());
        YMemoryStream& bytes = GetUncompressedResourceStream(entry);
        // The font reads its bytes for as long as it lives: they get a copy
        // of their own, independent of the package.
        std::vector<uint8_t> copy(size_t(bytes.GetSize()));
        if (!copy.empty())
            std::memcpy(copy.data(), bytes.GetCurrentData(), copy.size());
        // The font lets go of its old bytes before the swap hands them to copy, which is destroyed
        // on leaving this block.
        font.Free();
        data.swap(copy);
        font.LoadFromMemory(data.data(), int64_t(data.size()));
        font.SetSyntheticStyle(ReadFlag(element, "bold", false), ReadFlag(element, "italic", false));
        return true;
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException&)
    {
        return false;
    }
}

void YBaseStyle::LoadFont(YFont& font, std::vector<uint8_t>& data, YXMLItem& element, double factor)
{
    int32_t width = 0;
    int32_t height = 12;
    ReadFontSize(element, width, height, factor);

    YXMLItem* reference = nullptr;
    YXMLItem* lastFace = nullptr;
    bool loaded = false;
    for (YXMLItem* face : element.SubItems())
    {
        if (!face->GetName().Equals("face"))
            continue;
        // The last face counts even without a name, while reference is the first named one: the
        // former picks the platform equivalent, the latter gives a fallback font its style and
        // size.
        lastFace = face;
        if (loaded || !HasName(*face))
            continue;
        if (!reference)
            reference = face;
        if (!TryLoadSystemFont(font, face->GetAttributeWithDefault("name", ""), ReadFlag(*face, "bold", false),
                               ReadFlag(*face, "italic", false)))
            continue;
        loaded = true;
        ReadFontSize(*face, width, height, factor);
    }

    if (!loaded && !(element.HasAttribute("id") && LoadPackagedFont(font, data, element)))
    {
        const bool bold = reference && ReadFlag(*reference, "bold", false);
        const bool italic = reference && ReadFlag(*reference, "italic", false);
        const YString lastName = lastFace ? lastFace->GetAttributeWithDefault("name", "") : YString();
        bool found = TryLoadSystemFont(font, PlatformEquivalent(lastName), bold, italic);
        for (const char* name : kLastResortFonts)
            found = found || TryLoadSystemFont(font, name, bold, italic);
        if (!found)
        {
            YSystemFonts::ScanUnlessScanned();
            const auto& installed = YSystemFonts::List();
            if (installed.empty())
                YThrowTranslated("No fonts are available on the system.");
            font.LoadFromFile(*installed.front());
            font.SetSyntheticStyle(bold, italic);
        }
        YXMLItem none;
        ReadFontSize(reference ? *reference : none, width, height, factor);
    }

    if (height >= 1 || width >= 1)
        font.SetSize(height, width);
    font.SetSpaceBetweenChars(float(ReadNumber(element, "spacebetweenchars", 0.0)));
    font.SetVerticalShift(ReadInteger(element, "verticalshift", 0));
    font.SetVerticalSpace(ReadInteger(element, "verticalspace", 0));
}

void YBaseStyle::ReadFonts(YXMLItem& description)
{
    YXMLItem& fonts = *description.GetRequiredSubItem("fonts");
    for (int i = 0; i < kFonts; ++i)
    {
        YXMLItem* element = nullptr;
        double factor = 1.0;
        if (YStdFont(i) == YStdFont::Large4)
        {
            // A description without "large4" reuses "large3" at three times its height: 20 becomes
            // 60 before scaling. The factor reaches the faces' own heights too, but not LoadFont's
            // default of 12.
            element = fonts.FindSubItem("large4");
            if (!element)
            {
                element = fonts.GetRequiredSubItem("large3");
                factor = 3.0;
            }
        }
        else
            element = fonts.GetRequiredSubItem(kStdFontNames[i]);
        // Font and byte buffer share an index, since a packaged font reads from its buffer for as
        // long as it is loaded.
        LoadFont(fonts_[size_t(i)], fontData_[size_t(i)], *element, factor);
    }
}
