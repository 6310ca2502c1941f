/*
 * Moves single settings between variables and an XML item, in the direction the store context
 * gives. On storing, an Exchange function writes the attribute or removes it; on loading, it
 * parses the text and applies the missing rule when nothing usable is found. Floats and flags pass
 * through the double and integer routines in a temporary, which is copied back only on load. The
 * packed-float functions use the item's binary data instead of attributes and differ in how they
 * treat data of the wrong length.
 */
#include "framework/dsp/YSettingsAttributes.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/dsp/YDspMath.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"

namespace
{
// The loaded value: the attribute's, the default, or the value unchanged.
template <class T, class Read>
void LoadValue(const YStoreContext& context, const YString& key, T& value, T defaultValue, YMissingRule missing,
               Read read)
{
    // Read in place: the text is not copied out.
    const YString* text = context.item->FindAttributeValue(key);
    // A reader must leave value untouched when it returns false, because under KeepsValue nothing
    // sets it afterwards.
    if (text && read(*text, value))
        return;
    if (missing == YMissingRule::GivesDefault)
        value = defaultValue;
}

// The text is made only for a value that is written.
template <class MakeText>
void WriteOrRemove(YXMLItem& item, const YString& key, bool write, MakeText&& text)
{
    // Removal matters when the item still has the key from an earlier store: the old text would
    // come back on the next load.
    if (write)
        item.SetAttribute(key, text());
    else
        item.RemoveAttribute(key);
}
} // namespace

bool FindAttributeText(YXMLItem& item, const YString& key, YString& text)
{
    const YString* found = item.FindAttributeValue(key);
    // The caller's text keeps its content when the attribute is absent.
    if (!found)
        return false;
    text = *found;
    return true;
}

YString IndexedKey(const char* key, int32_t index)
{
    // A plain ASCII key is the name a loaded document holds for it: one text
    // without an allocation, which look-ups meet again by its address.
    char digits[12];
    // The longest int32_t text, -2147483648, has 11 characters, so it fits with one byte left for
    // the terminator.
    const auto end = std::to_chars(digits, digits + sizeof digits - 1, index).ptr;
    *end = 0;
    return XMLNameText(key, YString::BorrowTextUnchecked(digits));
}

void ExchangeDouble(const YStoreContext& context, const YString& key, double& value, double defaultValue,
                    YWriteRule write, YMissingRule missing)
{
    if (context.IsStoring())
    {
        // Blocks may write a value (automation of a modulator's envelope)
        // while the editor stores it: read it as they write it.
        const double current = std::atomic_ref<double>(value).load(std::memory_order_relaxed);
        // With default 0.5, a current 0.5 removes the attribute and 0.6 writes it. A NaN fails the
        // comparison, so UnlessDefault removes it as well.
        if (write == YWriteRule::Always || std::fabs(current - defaultValue) >= kEpsilon)
            SetAttributeDouble(*context.item, key, current);
        else
            context.item->RemoveAttribute(key);
        return;
    }
    LoadValue(context, key, value, defaultValue, missing,
              [](const YString& text, double& target)
              {
                  const double read = YString::ToDouble(text);
                  // Checked before target is assigned, so a rejected text cannot disturb a value
                  // that is to be kept.
                  if (!std::isfinite(read))
                      return false;
                  target = read;
                  return true;
              });
}

void ExchangeFloat(const YStoreContext& context, const YString& key, float& value, float defaultValue, YWriteRule write,
                   YMissingRule missing)
{
    // Value and default widen exactly, so 0.1f still equals a default of 0.1f in the double
    // comparison. On load, wide starts as the current value, which KeepsValue then hands back.
    double wide = value;
    ExchangeDouble(context, key, wide, defaultValue, write, missing);
    // A text such as 1e39 is finite as a double but beyond float's range; it gives the default
    // even under KeepsValue.
    if (context.IsLoading())
        value = std::isfinite(float(wide)) ? float(wide) : defaultValue;
}

void ExchangeInteger(const YStoreContext& context, const YString& key, int32_t& value, int32_t defaultValue,
                     YWriteRule write, YMissingRule missing)
{
    if (context.IsStoring())
    {
        WriteOrRemove(*context.item, key, write == YWriteRule::Always || value != defaultValue,
                      [value] { return IntegerAttributeText(value); });
        return;
    }
    LoadValue(context, key, value, defaultValue, missing,
              [](const YString& text, int32_t& target)
              {
                  target = int32_t(YString::ToInteger(text));
                  // A present attribute counts as read whatever its text, so the missing rule
                  // applies only when the attribute is absent.
                  return true;
              });
}

void ExchangeUnsigned(const YStoreContext& context, const YString& key, uint32_t& value, uint32_t defaultValue,
                      YWriteRule write, YMissingRule missing)
{
    if (context.IsStoring())
    {
        WriteOrRemove(*context.item, key, write == YWriteRule::Always || value != defaultValue,
                      [value] { return YString::FromUnsigned(value); });
        return;
    }
    LoadValue(context, key, value, defaultValue, missing,
              [](const YString& text, uint32_t& target)
              {
                  const std::string plain = text.ToStdString();
                  uint32_t read = 0;
                  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), read);
                  // from_chars stops at the first character it cannot use: "12a" gives 12 without
                  // an error, and only the end check rejects it. 4294967296 and an empty text are
                  // caught by the error code.
                  if (error != std::errc() || end != plain.data() + plain.size())
                      return false;
                  target = read;
                  return true;
              });
}

void ExchangeFlag(const YStoreContext& context, const YString& key, bool& value, bool defaultValue, YWriteRule write,
                  YMissingRule missing)
{
    int32_t number = value ? 1 : 0;
    ExchangeInteger(context, key, number, defaultValue ? 1 : 0, write, missing);
    // Under KeepsValue, number still holds the 0 or 1 made from value, so the flag survives a
    // missing attribute.
    if (context.IsLoading())
        value = number != 0;
}

void ExchangeName(const YStoreContext& context, const YString& key, int32_t& value, const YEnumNameTable& names,
                  int32_t fallback, YWriteRule write, int32_t defaultValue, YMissingRule missing)
{
    if (context.IsStoring())
    {
        const char* name = names.GetName(value);
        // A null name turns writing off, which removes any earlier attribute and keeps the lambda
        // from building a string from null.
        WriteOrRemove(*context.item, key, name && (write == YWriteRule::Always || value != defaultValue),
                      [name] { return YString(name); });
        return;
    }
    LoadValue(context, key, value, defaultValue, missing,
              [&](const YString& text, int32_t& target)
              {
                  // The fallback is for a text that names nothing; defaultValue is for an absent
                  // attribute, and the two may differ.
                  target = names.Parse(text, fallback);
                  return true;
              });
}

void SetPackedFloats(YXMLItem& item, const float* values, int32_t count)
{
    // The floats' memory is stored as it lies, so a build with another byte order has to fail here
    // rather than write swapped values.
    static_assert(std::endian::native == std::endian::little, "packed floats are little-endian");
    item.SetBinaryData(values, count * int32_t(sizeof(float)), true);
}

bool GetPackedFloats(const YXMLItem& item, float* values, int32_t count)
{
    // Only YException becomes a false result; exceptions of other types pass on to the caller.
    try
    {
        item.GetBinaryData(values, count * int32_t(sizeof(float)), true, YXMLItem::kBinaryStrict);
        return true;
    }
    catch (const YException&) // the strict read changed nothing
    {
        return false;
    }
}

bool GetExactPackedFloats(const YXMLItem& item, float* values, int32_t count)
{
    // One value more is asked for, so that a longer text shows itself.
    std::vector<float> read(size_t(count) + 1, 0.0f);
    const int32_t bytes = int32_t(sizeof(float)) * count;
    // For count 4 the request is 20 bytes and only a result of 16 is accepted; five stored floats
    // would give 20.
    if (item.GetBinaryData(read.data(), bytes + int32_t(sizeof(float)), true, YXMLItem::kBinaryLenient) != bytes)
        return false;
    // The caller's array is written only after the length has been accepted.
    std::copy_n(read.begin(), count, values);
    return true;
}
