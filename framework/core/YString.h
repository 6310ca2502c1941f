#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/core/YCharFilter.h"

template <class T>
class YBufferT;
using YCHARBuffer = YBufferT<char>;
using YWCHARBuffer = YBufferT<char16_t>;
class YStringList;
struct YEntity;

// One UTF-16 unit.
using YChar = char16_t;

// Frees a text block that its maker provided (see YString::InForeignBlock).
using YStringBlockRelease = void (*)(void* block) noexcept;

// The framework's one text type, passed and returned by value.
//
// A string either borrows a NUL-terminated 8-bit text that outlives it (a
// literal, a static table entry) or owns a reference-counted block of UTF-16
// units. Copies share; the first change makes a private copy. Borrowed bytes
// widen as signed 8-bit values (0x80..0xFF become U+FF80..U+FFFF).
//
// Reference counts are plain integers: a string and its copies are used by one
// thread at a time.
class YString
{
public:
    static constexpr int kCompareToEnd = 0x7fffffff;

    YString() noexcept { SetEmpty(); }
    // Borrows a NUL-terminated 8-bit text (null gives the empty text).
    YString(const char* text) noexcept { Borrow(text ? text : ""); }
    YString(const YString& other) noexcept { ShareFrom(other); } // shares (ConstructCopy)
    YString(YString&& other) noexcept : text_(other.text_), length_(other.length_), flags_(other.flags_)
    {
        other.SetEmpty();
    }
    ~YString() { ReleaseBlock(); }
    YString& operator=(const YString& other) noexcept;
    YString& operator=(YString&& other) noexcept;
    YString& operator=(const char* text) noexcept;

    // Construction from 8-bit and UTF-16 texts.
    static YString FromText(const char* text) noexcept;
    static YString BorrowText(const char* text) noexcept;
    static YString BorrowTextUnchecked(const char* text) noexcept;
    static YString CopyText(const char* text);
    static YString CopyTextOrEmpty(const char* text);
    static YString CopyWideText(const YChar* text);
    static YString FromWideText(const YChar* text);
    static YString FromWide(const YChar* units, int count);
    static YString FromChar(YChar c);
    static YString Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static YString FromCHARBuffer(const YCHARBuffer& buffer);
    static YString FromWCHARBuffer(const YWCHARBuffer& buffer);

    // Bytes a foreign block takes before its units.
    static constexpr int kForeignBlockPrefix = 16;
    // A text of count units in a block its maker provides (at least
    // kForeignBlockPrefix + 2 * (count + 1) bytes, aligned to 8), freed by
    // release when the last copy goes. The caller writes the count units
    // through MutableUnits; the terminator is set. A change of the text
    // moves it to a block of its own, as for a shared text.
    static YString InForeignBlock(void* block, YStringBlockRelease release, int count) noexcept
    {
        static_assert(sizeof(YStringBlockRelease) + sizeof(BlockHeader) == kForeignBlockPrefix);
        std::memcpy(block, &release, sizeof release);
        auto* header = reinterpret_cast<BlockHeader*>(static_cast<char*>(block) + sizeof(YStringBlockRelease));
        header->capacity = -1;
        header->references = 1;
        YString text(Adopted{}, header + 1, count);
        static_cast<YChar*>(text.text_)[count] = 0;
        return text;
    }

    // The block of this text when it is the only copy of a foreign block
    // that release frees, otherwise null. A tree taken apart frees such
    // blocks together, and this text with them.
    void* SoleForeignBlock(YStringBlockRelease release) const noexcept
    {
        if (IsBorrowed() || Header()->capacity >= 0 || References(Header()).load(std::memory_order_acquire) > 1)
            return nullptr;
        char* block = reinterpret_cast<char*>(Header()) - sizeof(YStringBlockRelease);
        YStringBlockRelease owner;
        std::memcpy(&owner, block, sizeof owner);
        return owner == release ? block : nullptr;
    }

    void ConstructCopy(const YString& other) noexcept;
    void AssignText(const char* text) noexcept;
    void AssignCopyText(const char* text);
    void Assign(const YString& other) noexcept;
    void Release() noexcept;
    void Clear() noexcept;
    // Empties the text; an owned, unshared block stays for the next appends.
    void ClearKeepingBlock() noexcept;
    // Makes the text owned, unshared and able to hold n units (terminator included).
    void Reserve(int units)
    {
        if (!HasRoomFor(units))
            Grow(units);
    }

    int Length() const noexcept { return length_; }
    bool IsEmpty() const noexcept { return length_ == 0; }
    bool IsBorrowed() const noexcept { return (flags_ & kBorrowed) != 0; }
    // The character at an index, 8-bit text widened; 0 outside the text.
    YChar CharAt(int index) const noexcept
    {
        if (index < 0 || index >= length_)
            return 0;
        return IsBorrowed() ? YChar(int16_t(static_cast<const signed char*>(text_)[index]))
                            : static_cast<const YChar*>(text_)[index];
    }
    YChar operator[](int index) const noexcept { return CharAt(index); }
    // Borrowed 8-bit bytes (only when IsBorrowed()).
    const char* BorrowedBytes() const noexcept { return IsBorrowed() ? static_cast<const char*>(text_) : nullptr; }
    // Owned UTF-16 units, terminated (only when !IsBorrowed()).
    const YChar* OwnedUnits() const noexcept { return IsBorrowed() ? nullptr : static_cast<const YChar*>(text_); }
    // Writable units after Reserve; the caller keeps the terminator.
    YChar* MutableUnits() noexcept { return static_cast<YChar*>(text_); }
    void SetLengthAfterWrite(int length) noexcept
    {
        length_ = length;
        MutableUnits()[length] = 0;
    }

    // Editing.
    void Append(const YString& other);
    void AppendText(const char* text);
    void AppendTextCount(const char* text, int count);
    void AppendWide(const YChar* units, int count);
    void AppendRepeated(YChar c, int count);
    void AppendChar(YChar c) { AppendRepeated(c, 1); }
    void AppendNewLine();
    void Insert(int index, const YString& other);
    void InsertChar(int index, YChar c);
    void Delete(int start, int count);
    YString SubString(int index, int count) const;

    // Trimming and filtering, in place.
    void TrimLeft();
    void TrimRight();
    void Trim();
    void TrimLeftSpacesAndDigits();
    void TrimRightSpacesAndDigits();
    void RemoveSpaces();
    void RemoveControlChars();
    void BlankControlChars();
    void Filter(const YCharFilter::Interface& filter);
    void KeepAlphanumerics();
    void StripDiacritics();

    // Case, tests, keys and comparison.
    YString ToLower() const;
    // Copies with only the ASCII letters a-z (A-Z) changed to upper (lower) case.
    YString ToUpperASCII() const;
    YString ToLowerASCII() const;
    YString Capitalized() const;
    bool IsDigits() const noexcept;
    uint32_t Hash() const noexcept;
    static int64_t Compare(const YString& a, int startA, const YString& b, int startB,
                           int count = kCompareToEnd) noexcept;
    static int64_t CompareIgnoringAccents(const YString& a, int startA, const YString& b, int startB,
                                          int count = kCompareToEnd) noexcept;
    static int64_t Compare(const YString& a, const YString& b) noexcept { return Compare(a, 0, b, 0); }
    // The framework's equality: case- and accent-blind.
    bool Equals(const YString& other) const noexcept { return Compare(*this, other) == 0; }

    // Search and replace.
    int FindChar(YChar c, int start = 0) const noexcept;
    int FindLastChar(YChar c, int start) const noexcept;
    int Find(const YString& pattern, int start = 0) const noexcept;
    int FindNoCase(const YString& pattern, int start = 0) const;
    int Replace(const YString& oldText, const YString& newText);
    int ReplaceChar(YChar c, const YString& newText);

    // Splitting into lists (parts are appended), shortening, loose word
    // matching and named entities.
    void Split(YChar separator, YStringList& list) const;
    void SplitAtChar(YChar separator, YStringList& list) const;
    void SplitAtWhiteSpace(YStringList& list) const;
    void SplitAtString(const YString& separator, YStringList& list) const;
    YString Abbreviate(int maxLength) const;
    static int32_t MatchScore(const YString& query, const YString& candidate);
    YString DecodeEntities(const YEntity* entities, int count);

    // Number texts.
    static int64_t ToInteger(const YString& text, int base = 10, int* used = nullptr);
    static double ToDouble(const YString& text);
    static YString FromInteger(int64_t value, int base = 10, int width = 0, YChar fill = u' ');
    static YString FromUnsigned(uint64_t value, int base = 10, int width = 0, YChar fill = u' ');
    static YString FromDouble(double value, int decimals);

    // Conversions to byte buffers (the flag asks for a terminating 0).
    YCHARBuffer AsPlainCHARBuffer(bool terminate) const;
    YCHARBuffer ToPlainCHARBuffer(bool terminate) const;
    YWCHARBuffer ToUTF16(bool terminate) const;
    // UTF-8: a borrowed 8-bit text lends its own bytes, an owned text is encoded.
    YCHARBuffer ToUTF8(bool terminate) const;
    static YString FromUTF8(const YCHARBuffer& bytes);
    // Decodes a NUL-terminated UTF-8 text (null gives the empty text).
    static YString FromUTF8Text(const char* text);

    // Exact, character-by-character equality (8-bit text widened); the
    // framework's own notion of equal texts is Equals().
    friend bool operator==(const YString& a, const YString& b) noexcept;
    friend bool operator==(const YString& a, const char* b) noexcept { return a == YString(b); }

    // Debug and test aid: the text as UTF-8 (surrogate pairs joined).
    std::string ToStdString() const;

private:
    static constexpr uint8_t kBorrowed = 1;
    // Owned units in a block made for them (its header filled in).
    struct Adopted
    {
    };
    YString(Adopted, void* units, int count) noexcept : text_(units), length_(count), flags_(0) {}
    struct BlockHeader
    {
        int32_t capacity;   // whole block in bytes, header included; -1: a foreign block
        int32_t references; // counted atomically: copies of one text may live on several threads
    };
    static std::atomic_ref<int32_t> References(BlockHeader* header) noexcept
    {
        return std::atomic_ref<int32_t>(header->references);
    }
    bool IsShared() const noexcept { return References(Header()).load(std::memory_order_acquire) >= 2; }

    BlockHeader* Header() const noexcept
    {
        return reinterpret_cast<BlockHeader*>(static_cast<char*>(text_) - sizeof(BlockHeader));
    }
    // True when the text owns an unshared block that holds n units.
    bool HasRoomFor(int units) const noexcept
    {
        return !IsBorrowed() && !IsShared() && 2 * int64_t(units) + 8 <= Header()->capacity;
    }
    void ReleaseBlock() noexcept
    {
        if (!IsBorrowed())
            ReleaseOwnedBlock();
    }
    // Drops this copy's reference; the last one frees the block. A copy that
    // sees itself as the only one is: no other thread can take a reference
    // through it meanwhile, so it frees without the atomic decrement (the
    // acquiring load orders the other copies' releases before the free).
    void ReleaseOwnedBlock() noexcept
    {
        if (References(Header()).load(std::memory_order_acquire) <= 1 ||
            References(Header()).fetch_sub(1, std::memory_order_acq_rel) <= 1)
            FreeOwnedBlock();
    }
    // A foreign block goes straight to its release (a loaded tree frees
    // thousands of them together); a block of the heap goes out of line.
    void FreeOwnedBlock() noexcept
    {
        BlockHeader* header = Header();
        if (header->capacity >= 0)
        {
            FreeHeapBlock(header);
            return;
        }
        char* block = reinterpret_cast<char*>(header) - sizeof(YStringBlockRelease);
        YStringBlockRelease release;
        std::memcpy(&release, block, sizeof release);
        release(block);
    }
    static void FreeHeapBlock(BlockHeader* header) noexcept;
    void ShareFrom(const YString& other) noexcept
    {
        text_ = other.text_;
        length_ = other.length_;
        flags_ = other.flags_;
        if (!IsBorrowed())
            References(Header()).fetch_add(1, std::memory_order_relaxed);
    }
    void Borrow(const char* text) noexcept
    {
        text_ = const_cast<char*>(text);
        length_ = int32_t(std::strlen(text));
        flags_ = kBorrowed;
    }
    void SetEmpty() noexcept
    {
        text_ = const_cast<char*>("");
        length_ = 0;
        flags_ = kBorrowed;
    }
    // Reserve's work when the block must be made, copied or enlarged.
    void Grow(int units);
    // Copies count units from the index on (8-bit text widened); the range
    // lies inside the text.
    void CopyUnitsTo(YChar* target, int index, int count) const noexcept;
    template <class Predicate>
    void RemoveIf(Predicate remove);
    template <class Predicate>
    void TrimLeftIf(Predicate trim);
    template <class Predicate>
    void TrimRightIf(Predicate trim);

    void* text_;
    int32_t length_;
    uint8_t flags_;
};

// The base letter of an accented character, or the character itself.
YChar StripDiacritic(YChar c) noexcept;

// Size in bytes of the block that holds n units (terminator included).
int32_t YStringBlockSize(int units) noexcept;
