#pragma once

#include <cstdint>

#include "framework/core/YEnumNameTable.h"
#include "framework/core/YString.h"

class YXMLItem;
struct YStoreContext;

// The attribute rules of the DSP blocks' settings routines, each serving
// both directions of a store context. Numbers are decimal text independent of
// the locale; doubles are written with 12 decimals.

// When a value is written.
enum class YWriteRule
{
    Always,
    UnlessDefault, // only when it differs from the default (by 1e-20 for doubles); else removed
};

// What a missing attribute gives on load.
enum class YMissingRule
{
    GivesDefault,
    KeepsValue,
};

// The short names the settings routines pass.
inline constexpr YWriteRule kAlways = YWriteRule::Always;
inline constexpr YWriteRule kUnlessDefault = YWriteRule::UnlessDefault;
inline constexpr YMissingRule kDefault = YMissingRule::GivesDefault;
inline constexpr YMissingRule kKeep = YMissingRule::KeepsValue;

// A text that does not read as a finite number counts as missing.
void ExchangeDouble(const YStoreContext& context, const YString& key, double& value, double defaultValue,
                    YWriteRule write, YMissingRule missing);
void ExchangeFloat(const YStoreContext& context, const YString& key, float& value, float defaultValue, YWriteRule write,
                   YMissingRule missing);
void ExchangeInteger(const YStoreContext& context, const YString& key, int32_t& value, int32_t defaultValue,
                     YWriteRule write, YMissingRule missing);
// A whole number from 0 to 4294967295; any other text (a sign, a larger
// number) counts as missing, so nothing read wraps round.
void ExchangeUnsigned(const YStoreContext& context, const YString& key, uint32_t& value, uint32_t defaultValue,
                      YWriteRule write, YMissingRule missing);
// Written as "1" or "0"; any nonzero integer reads as set.
void ExchangeFlag(const YStoreContext& context, const YString& key, bool& value, bool defaultValue, YWriteRule write,
                  YMissingRule missing);
// An enumeration value written by its name (case and accents ignored on
// load); an empty or unknown name gives the fallback. A value without a name
// is not written.
void ExchangeName(const YStoreContext& context, const YString& key, int32_t& value, const YEnumNameTable& names,
                  int32_t fallback, YWriteRule write, int32_t defaultValue, YMissingRule missing);

// The attribute's text when the item has it.
bool FindAttributeText(YXMLItem& item, const YString& key, YString& text);
// A key followed by a decimal index ("Item" and 3 give "Item3").
YString IndexedKey(const char* key, int32_t index);

// Floats as the item's packed data: the raw little-endian values, deflated,
// as hexadecimal text.
void SetPackedFloats(YXMLItem& item, const float* values, int32_t count);
// Reads exactly count floats; false (values unchanged) when the text does
// not hold them.
bool GetPackedFloats(const YXMLItem& item, float* values, int32_t count);
// As GetPackedFloats, but a text that holds more than count floats is
// refused too.
bool GetExactPackedFloats(const YXMLItem& item, float* values, int32_t count);
