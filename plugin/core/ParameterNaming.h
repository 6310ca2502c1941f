#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "framework/core/YString.h"

// Text rules for the names and identifiers of parameters. Any thread.

// a + " - " + b when both are non-empty; a when b is empty; b otherwise.
YString JoinWithDash(const YString& a, const YString& b);
// The non-empty parts joined by " - ", in order.
YString JoinWithDash(std::initializer_list<const YString*> parts);
YString JoinWithDash(std::span<const YString* const> parts);

// Whether text is what JoinWithDash(parts) gives, found without building it.
bool IsJoinedWithDash(const YString& text, std::initializer_list<const YString*> parts) noexcept;
bool IsJoinedWithDash(const YString& text, std::span<const YString* const> parts) noexcept;

// Texts that make a name once their non-empty ones are joined by " - ", kept
// apart: checking a name against its parts builds no text. Holds a few
// parts; more are joined into the last one, which gives the same name.
class YNameParts
{
public:
    static constexpr int kCapacity = 8;

    YNameParts() noexcept {}
    ~YNameParts();
    // The pointers refer to the object's own slots.
    YNameParts(const YNameParts&) = delete;
    YNameParts& operator=(const YNameParts&) = delete;

    void Add(YString part);
    // A part that outlives this object unchanged (an object's own name
    // field), referred to without a copy.
    void AddKept(const YString& part);
    // The parts, as JoinWithDash and IsJoinedWithDash take them.
    std::span<const YString* const> Parts() const noexcept { return {pointers_.data(), size_t(count_)}; }
    YString Joined() const { return JoinWithDash(Parts()); }
    bool IsJoinedAs(const YString& text) const noexcept { return IsJoinedWithDash(text, Parts()); }

private:
    // Made as parts are added: most names have three to five.
    union Slot
    {
        Slot() noexcept {}
        ~Slot() {}
        YString text;
    };

    // The slot's text, made or replaced.
    const YString* Keep(int slot, YString text);

    std::array<Slot, kCapacity> slots_;
    std::array<const YString*, kCapacity> pointers_; // the first count_ are set
    int count_ = 0;
    uint32_t madeSlots_ = 0; // a bit for each slot whose text exists
};

// The identifier in the loose form that stored names are matched against:
// "- Shape - Shape" becomes "Shape", then every " - " becomes " " (both found
// without regard to case).
YString NormalizeParameterIdentifier(const YString& identifier);

// Moves every parenthesised part of a stored name in front of the word it
// qualifies, as identifiers spell it: "Low Gain (Left)" becomes
// "Low Left Gain", "Gain (Band 2)" becomes "Band 2 Gain". The part goes to the
// last word start (an upper-case letter after a blank) before the
// parenthesis, or to the front.
void RewriteParenthesizedName(YString& text);
