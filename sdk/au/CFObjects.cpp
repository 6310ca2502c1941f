/*
 * Implements reference-counted strings, numbers, data blocks and URLs behind a Core Foundation
 * style interface. Each object starts with a common base that records its type and its reference
 * count, and the public functions check that type before they use a reference. Strings are kept as
 * UTF-8 and converted when they enter or leave in another encoding. Numbers keep either an integer
 * or a real value and report whether a conversion was exact. Create and Copy calls give the caller
 * a reference to release, while the Get calls that return a pointer lend memory owned by the
 * object.
 */
#include "sdk/au/CFObjects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <new>

namespace
{
// Raised by the base constructor and lowered by its destructor, so it covers every kind of object.
// Constant strings are taken out of it again, which leaves the objects that somebody still has to
// release.
std::atomic<long> liveObjects{0};

// Checked downcast: null when the reference is null or of another kind. Object and kind must
// belong together, as the compiler does not check that pairing.
template <typename Object>
const Object* As(CFTypeRef ref, CFKind kind) noexcept
{
    const CFObject* object = CFObjectOf(ref);
    return object != nullptr && object->typeID == CFTypeID(kind) ? static_cast<const Object*>(object) : nullptr;
}

// Length of the UTF-8 sequence that starts with lead, 0 for a byte that
// cannot start one.
int SequenceLength(unsigned char lead) noexcept
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only start an overlong form of an ASCII
    // character.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    // Leads above 0xF4 would encode values beyond U+10FFFF.
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Checks one sequence at a time: a valid lead byte, enough bytes left, and continuation bytes of
// the form 10xxxxxx. Empty text is valid.
bool IsValidUTF8(const std::string& text) noexcept
{
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        if (length == 0 || i + length > text.size())
            return false;
        for (int k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        // At the last byte of the text this falls back to the lead itself. That does no harm,
        // since the leads tested below start longer sequences, which the length check has already
        // refused if cut short.
        const auto second = static_cast<unsigned char>(text[i + 1 < text.size() ? i + 1 : i]);
        // Some leads restrict their second byte. After 0xE0 and 0xF0 a low one would be an
        // overlong form, after 0xED a high one would be a surrogate, and after 0xF4 a high one
        // would pass U+10FFFF.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second > 0x8F))
            return false;
        i += length;
    }
    return true;
}

// Converts bytes in encoding to UTF-8; false when they are not valid there.
bool ToUTF8(const char* bytes, size_t count, CFStringEncoding encoding, std::string& out)
{
    // Filled before the check, so out may hold unusable bytes when the result is false. The
    // callers then drop it.
    out.assign(bytes, count);
    switch (encoding)
    {
    case kCFStringEncodingUTF8:
        return IsValidUTF8(out);
    case kCFStringEncodingASCII:
        return std::all_of(out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    case kCFStringEncodingISOLatin1:
        out.clear();
        for (size_t i = 0; i < count; ++i)
        {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c < 0x80)
                out += char(c);
            else
            {
                // Latin-1 codes equal the Unicode ones, so a byte from 0x80 up becomes two bytes.
                // 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
                out += char(0xC0 | (c >> 6));
                out += char(0x80 | (c & 0x3F));
            }
        }
        return true;
    default:
        return false;
    }
}

// Converts UTF-8 to encoding; false when a character has no place there.
bool FromUTF8(const std::string& text, CFStringEncoding encoding, std::string& out)
{
    if (encoding == kCFStringEncodingUTF8)
    {
        out = text;
        return true;
    }
    if (encoding != kCFStringEncodingASCII && encoding != kCFStringEncodingISOLatin1)
        return false;
    // The first code that does not fit. Both encodings share the loop below and differ only in
    // this bound.
    const unsigned limit = encoding == kCFStringEncodingASCII ? 0x80 : 0x100;
    out.clear();
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        unsigned code = lead;
        // Reverses the two-byte form: 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9, which fits Latin-1
        // but not ASCII. Longer sequences start at U+0800 and can fit neither.
        if (length == 2)
            code = ((lead & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
        else if (length != 1)
            return false;
        if (code >= limit)
            return false;
        out += char(code);
        i += length;
    }
    return true;
}

CFNumberRef MakeNumber(CFNumberType type, SInt64 integer, Float64 real, bool isReal)
{
    return new CFNumberObject(type, integer, real, isReal);
}

bool IsRealType(CFNumberType type) noexcept
{
    return type == kCFNumberFloat32Type || type == kCFNumberFloat64Type || type == kCFNumberFloatType ||
           type == kCFNumberDoubleType || type == kCFNumberCGFloatType;
}

// Bytes that a value of an integer type takes in the caller's memory. Zero marks a type that is
// not an integer here, and the callers treat it as unsupported.
size_t IntegerSize(CFNumberType type) noexcept
{
    switch (type)
    {
    case kCFNumberSInt8Type:
    case kCFNumberCharType:
        return 1;
    case kCFNumberSInt16Type:
    case kCFNumberShortType:
        return 2;
    case kCFNumberSInt32Type:
    case kCFNumberIntType:
        return 4;
    case kCFNumberSInt64Type:
    case kCFNumberLongType:
    case kCFNumberLongLongType:
    case kCFNumberCFIndexType:
    case kCFNumberNSIntegerType:
        return 8;
    default:
        return 0;
    }
}

// Writes the low bytes even when the value does not fit and reports the loss in its result.
// Storing 300 as SInt8 writes 44 and returns false. memcpy is used because out need not be aligned
// for Integer.
template <typename Integer>
bool StoreInteger(SInt64 value, void* out) noexcept
{
    const auto narrowed = static_cast<Integer>(value);
    std::memcpy(out, &narrowed, sizeof narrowed);
    return static_cast<SInt64>(narrowed) == value;
}
} // namespace

CFObject::CFObject(CFTypeID type) noexcept : typeID(type)
{
    // Relaxed order is enough, because the counter is only a statistic and no other data depends
    // on it.
    liveObjects.fetch_add(1, std::memory_order_relaxed);
}

CFObject::~CFObject()
{
    liveObjects.fetch_sub(1, std::memory_order_relaxed);
}

// A plain cast without a type check. It relies on the CFObject part lying at the start of every
// object, which a class with another base in front would break.
const CFObject* CFObjectOf(CFTypeRef ref) noexcept
{
    return static_cast<const CFObject*>(ref);
}

long AUHost::LiveCFObjects() noexcept
{
    return liveObjects.load(std::memory_order_relaxed);
}

// Returns its argument, so a call can be used inside an expression. Null and immortal objects pass
// through unchanged.
CFTypeRef CFRetain(CFTypeRef object)
{
    if (const CFObject* o = CFObjectOf(object); o != nullptr && !o->immortal)
        const_cast<CFObject*>(o)->retainCount.fetch_add(1, std::memory_order_relaxed);
    return object;
}

void CFRelease(CFTypeRef object)
{
    const CFObject* o = CFObjectOf(object);
    if (o == nullptr || o->immortal)
        return;
    // fetch_sub gives the count before the subtraction, so 1 means that this was the last
    // reference. The acquire-release order makes the writes of other threads that dropped their
    // references visible before the object is deleted.
    if (const_cast<CFObject*>(o)->retainCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete o;
}

// An immortal object reports the largest CFIndex, since its stored count is not kept up to date.
CFIndex CFGetRetainCount(CFTypeRef object)
{
    const CFObject* o = CFObjectOf(object);
    if (o == nullptr)
        return 0;
    return o->immortal ? std::numeric_limits<CFIndex>::max() : o->retainCount.load(std::memory_order_relaxed);
}

CFTypeID CFGetTypeID(CFTypeRef object)
{
    const CFObject* o = CFObjectOf(object);
    return o != nullptr ? o->typeID : 0;
}

// Two nulls are equal through the pointer test, but null never equals an object. The types are
// compared before Equals is called, because each Equals casts its argument to its own class
// without looking.
Boolean CFEqual(CFTypeRef first, CFTypeRef second)
{
    if (first == second)
        return true;
    const CFObject* a = CFObjectOf(first);
    const CFObject* b = CFObjectOf(second);
    return a != nullptr && b != nullptr && a->typeID == b->typeID && a->Equals(*b);
}

CFTypeID CFStringGetTypeID()
{
    return CFTypeID(CFKind::String);
}
CFTypeID CFNumberGetTypeID()
{
    return CFTypeID(CFKind::Number);
}
CFTypeID CFDataGetTypeID()
{
    return CFTypeID(CFKind::Data);
}
CFTypeID CFArrayGetTypeID()
{
    return CFTypeID(CFKind::Array);
}
CFTypeID CFDictionaryGetTypeID()
{
    return CFTypeID(CFKind::Dictionary);
}
CFTypeID CFURLGetTypeID()
{
    return CFTypeID(CFKind::URL);
}

// Strings

CFStringObject::CFStringObject(std::string utf8) : CFObject(CFTypeID(CFKind::String)), text(std::move(utf8)) {}

// Compares the stored bytes, so two Unicode spellings of the same visible character are different
// strings.
bool CFStringObject::Equals(const CFObject& other) const noexcept
{
    return text == static_cast<const CFStringObject&>(other).text;
}

// Reads up to the first zero byte. Null text, an unsupported encoding or bytes invalid in the
// encoding give null.
CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding)
{
    if (text == nullptr)
        return nullptr;
    std::string utf8;
    return ToUTF8(text, std::strlen(text), encoding, utf8) ? new CFStringObject(std::move(utf8)) : nullptr;
}

// Takes an explicit count, so the bytes need no terminator and may contain zeros. The allocator
// and the last argument are ignored.
CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex count, CFStringEncoding encoding,
                                    Boolean)
{
    if (count < 0 || (bytes == nullptr && count > 0))
        return nullptr;
    std::string utf8;
    return ToUTF8(reinterpret_cast<const char*>(bytes), size_t(count), encoding, utf8)
               ? new CFStringObject(std::move(utf8))
               : nullptr;
}

CFIndex CFStringGetLength(CFStringRef string)
{
    const auto* s = As<CFStringObject>(string, CFKind::String);
    if (s == nullptr)
        return 0;
    // UTF-16 units: one per character, two beyond the basic plane.
    CFIndex units = 0;
    // Continuation bytes are skipped, so only the lead bytes count. A two-byte character adds 1,
    // and a four-byte one adds 2 for its surrogate pair.
    for (unsigned char c : s->text)
        if ((c & 0xC0) != 0x80)
            units += c >= 0xF0 ? 2 : 1;
    return units;
}

CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding)
{
    // One UTF-16 unit needs at most three bytes: a character that takes four bytes already counts
    // as two units and so is allowed six. The terminating zero is not included, so a buffer for
    // CFStringGetCString needs one byte more.
    return encoding == kCFStringEncodingUTF8 ? length * 3 : length;
}

Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize, CFStringEncoding encoding)
{
    const auto* s = As<CFStringObject>(string, CFKind::String);
    std::string converted;
    // Equal sizes are refused as well, because the terminator needs a byte: "abc" needs a buffer
    // of 4. The buffer is left untouched on failure.
    if (s == nullptr || buffer == nullptr || bufferSize <= 0 || !FromUTF8(s->text, encoding, converted) ||
        CFIndex(converted.size()) >= bufferSize)
        return false;
    std::memcpy(buffer, converted.c_str(), converted.size() + 1);
    return true;
}

// Lends the string's own storage, so the pointer is good only as long as the string lives. Null
// for another encoding does not mean that the text cannot be converted, and CFStringGetCString may
// still succeed.
const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding)
{
    const auto* s = As<CFStringObject>(string, CFKind::String);
    return s != nullptr && encoding == kCFStringEncodingUTF8 ? s->text.c_str() : nullptr;
}

CFComparisonResult CFStringCompare(CFStringRef first, CFStringRef second, CFStringCompareFlags options)
{
    const auto* a = As<CFStringObject>(first, CFKind::String);
    const auto* b = As<CFStringObject>(second, CFKind::String);
    // A null or foreign reference compares as an empty string. Binding the result to a const
    // reference keeps the temporary alive until the function returns.
    const std::string& x = a != nullptr ? a->text : std::string();
    const std::string& y = b != nullptr ? b->text : std::string();
    // Folding covers only the letters A to Z. Accented letters still differ by case.
    const bool fold = (options & kCFCompareCaseInsensitive) != 0;
    const auto key = [fold](char c)
    {
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII and not before it as a
        // signed char would.
        const auto u = static_cast<unsigned char>(c);
        return fold && u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
    };
    for (size_t i = 0; i < x.size() && i < y.size(); ++i)
        if (key(x[i]) != key(y[i]))
            return key(x[i]) < key(y[i]) ? kCFCompareLessThan : kCFCompareGreaterThan;
    if (x.size() == y.size())
        return kCFCompareEqualTo;
    // Reached when one string is a prefix of the other, and the shorter comes first: "ab" is less
    // than "abc".
    return x.size() < y.size() ? kCFCompareLessThan : kCFCompareGreaterThan;
}

// Returns the same object for equal text on every call. The strings belong to the table, which is
// never destroyed, so they can be used until the process ends and need no release.
CFStringRef CFStringMakeConstantString(const char* utf8)
{
    static std::mutex lock;
    static auto* table = new std::map<std::string, std::unique_ptr<CFStringObject>>();
    const std::lock_guard guard(lock);
    auto& entry = (*table)[utf8 != nullptr ? utf8 : ""];
    if (!entry)
    {
        entry = std::make_unique<CFStringObject>(utf8 != nullptr ? utf8 : "");
        // From here on CFRetain and CFRelease leave the object alone. Without this, an unbalanced
        // release could delete a string that the table still owns.
        entry->immortal = true;
        // Undoes the count made by the constructor, so that constant strings do not look like
        // leaked objects in AUHost::LiveCFObjects.
        liveObjects.fetch_sub(1, std::memory_order_relaxed);
    }
    return entry.get();
}

// Numbers

CFNumberObject::CFNumberObject(CFNumberType type, SInt64 integer, Float64 real, bool isReal) noexcept
    : CFObject(CFTypeID(CFKind::Number)), type(type), integer(integer), real(real), isReal(isReal)
{
}

bool CFNumberObject::Equals(const CFObject& other) const noexcept
{
    const auto& n = static_cast<const CFNumberObject&>(other);
    // If either side is real, both are compared as Float64, so the integer 3 equals the real 3.0.
    // Two integers are compared directly, which keeps all 64 bits. The declared type plays no
    // part.
    if (isReal || n.isReal)
        return (isReal ? real : Float64(integer)) == (n.isReal ? n.real : Float64(n.integer));
    return integer == n.integer;
}

// Reads as many bytes from value as the type calls for, so the two must agree. The type is kept
// for CFNumberGetType, while the value is widened to SInt64 or Float64.
CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* value)
{
    if (value == nullptr)
        return nullptr;
    switch (type)
    {
    case kCFNumberFloat32Type:
    case kCFNumberFloatType:
    {
        float f;
        // Copied because value is an untyped pointer that need not be aligned for the type.
        std::memcpy(&f, value, sizeof f);
        return MakeNumber(type, 0, f, true);
    }
    case kCFNumberFloat64Type:
    case kCFNumberDoubleType:
    case kCFNumberCGFloatType:
    {
        double d;
        std::memcpy(&d, value, sizeof d);
        return MakeNumber(type, 0, d, true);
    }
    default:
        break;
    }
    switch (IntegerSize(type))
    {
    case 1:
        return MakeNumber(type, *static_cast<const SInt8*>(value), 0, false);
    case 2:
    {
        SInt16 v;
        std::memcpy(&v, value, sizeof v);
        return MakeNumber(type, v, 0, false);
    }
    case 4:
    {
        SInt32 v;
        std::memcpy(&v, value, sizeof v);
        return MakeNumber(type, v, 0, false);
    }
    case 8:
    {
        SInt64 v;
        std::memcpy(&v, value, sizeof v);
        return MakeNumber(type, v, 0, false);
    }
    default:
        return nullptr;
    }
}

// Anything that is not a number also gives kCFNumberSInt32Type, so this result does not prove that
// the reference is a number.
CFNumberType CFNumberGetType(CFNumberRef number)
{
    const auto* n = As<CFNumberObject>(number, CFKind::Number);
    return n != nullptr ? n->type : kCFNumberSInt32Type;
}

Boolean CFNumberIsFloatType(CFNumberRef number)
{
    const auto* n = As<CFNumberObject>(number, CFKind::Number);
    return n != nullptr && n->isReal;
}

// The result tells whether the conversion was exact, not whether anything was written. With a
// supported type, a false result can still come with a rounded, clamped or cut value in the
// caller's memory.
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* value)
{
    const auto* n = As<CFNumberObject>(number, CFKind::Number);
    if (n == nullptr || value == nullptr)
        return false;
    if (IsRealType(type))
    {
        const double d = n->isReal ? n->real : double(n->integer);
        if (type == kCFNumberFloat32Type || type == kCFNumberFloatType)
        {
            const auto f = static_cast<float>(d);
            std::memcpy(value, &f, sizeof f);
            // A real such as 0.1 loses digits as a float, so the result is false, while 0.5
            // survives. NaN needs its own test because it never equals itself.
            return double(f) == d || std::isnan(d);
        }
        std::memcpy(value, &d, sizeof d);
        return n->isReal || SInt64(d) == n->integer;
    }
    SInt64 integer = n->integer;
    bool exact = true;
    if (n->isReal)
    {
        // The bounds are -2^63, which fits SInt64, and 2^63, which does not, hence >= and <.
        // Casting a real outside them would be undefined. NaN fails both tests, so it ends up as
        // the largest SInt64 and is marked inexact.
        const bool inRange = n->real >= -9.2233720368547758e18 && n->real < 9.2233720368547758e18;
        integer = inRange ? SInt64(n->real)
                          : (n->real < 0 ? std::numeric_limits<SInt64>::min() : std::numeric_limits<SInt64>::max());
        // A fraction is cut off towards zero: 2.5 gives 2 and an inexact result.
        exact = inRange && Float64(integer) == n->real;
    }
    switch (IntegerSize(type))
    {
    case 1:
        // StoreInteger stands first so that it always runs. With exact in front, && would skip the
        // write for an inexact value.
        return StoreInteger<SInt8>(integer, value) && exact;
    case 2:
        return StoreInteger<SInt16>(integer, value) && exact;
    case 4:
        return StoreInteger<SInt32>(integer, value) && exact;
    case 8:
        return StoreInteger<SInt64>(integer, value) && exact;
    default:
        return false;
    }
}

// Data

CFDataObject::CFDataObject(std::vector<UInt8> bytes) : CFObject(CFTypeID(CFKind::Data)), bytes(std::move(bytes)) {}

bool CFDataObject::Equals(const CFObject& other) const noexcept
{
    return bytes == static_cast<const CFDataObject&>(other).bytes;
}

// Copies the bytes, so the caller keeps its own buffer. A null pointer is accepted only with a
// length of zero.
CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length)
{
    if (length < 0 || (bytes == nullptr && length > 0))
        return nullptr;
    return new CFDataObject(std::vector<UInt8>(bytes, bytes + length));
}

CFIndex CFDataGetLength(CFDataRef data)
{
    const auto* d = As<CFDataObject>(data, CFKind::Data);
    return d != nullptr ? CFIndex(d->bytes.size()) : 0;
}

// Lends the object's own bytes, valid while the data object lives. An empty object may give null
// too, so check CFDataGetLength rather than this pointer.
const UInt8* CFDataGetBytePtr(CFDataRef data)
{
    const auto* d = As<CFDataObject>(data, CFKind::Data);
    return d != nullptr ? d->bytes.data() : nullptr;
}

void CFDataGetBytes(CFDataRef data, CFRange range, UInt8* buffer)
{
    const auto* d = As<CFDataObject>(data, CFKind::Data);
    if (d == nullptr || buffer == nullptr || range.location < 0 || range.length < 0 ||
        range.location + range.length > CFIndex(d->bytes.size()))
        return;
    std::memcpy(buffer, d->bytes.data() + range.location, size_t(range.length));
}

// URLs

CFURLObject::CFURLObject(std::string path, bool isDirectory)
    : CFObject(CFTypeID(CFKind::URL)), path(std::move(path)), isDirectory(isDirectory)
{
}

// Compares the path text and the directory flag and does not consult the file system, so two
// spellings of one location are different URLs.
bool CFURLObject::Equals(const CFObject& other) const noexcept
{
    const auto& u = static_cast<const CFURLObject&>(other);
    return path == u.path && isDirectory == u.isDirectory;
}

// Copies the text of the path, so the URL does not depend on the string afterwards. Only the POSIX
// style is supported, and any other gives null.
CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef path, CFURLPathStyle style, Boolean isDirectory)
{
    const auto* s = As<CFStringObject>(path, CFKind::String);
    if (s == nullptr || style != kCFURLPOSIXPathStyle)
        return nullptr;
    return new CFURLObject(s->text, isDirectory != 0);
}

// Makes a new string on each call, which the caller has to release.
CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle style)
{
    const auto* u = As<CFURLObject>(url, CFKind::URL);
    if (u == nullptr || style != kCFURLPOSIXPathStyle)
        return nullptr;
    return new CFStringObject(u->path);
}
