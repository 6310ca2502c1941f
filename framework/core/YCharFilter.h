#pragma once

#include <cstdint>

// Character filters: which characters a text, an edit field or the on-screen
// keyboard may hold. Stateless singletons; safe on any thread.
namespace YCharFilter
{

// Key groups a filter needs on the on-screen keyboard.
enum KeyGroup : uint32_t
{
    KeyGroupLetters = 1,
    KeyGroupDigits = 2,
    KeyGroupNumberSigns = 4, // decimal point and minus sign
    KeyGroupHexLetters = 8,
    KeyGroupSymbols = 16,
};

class Interface
{
public:
    virtual ~Interface() = default;
    virtual bool Accepts(const char16_t* character) const = 0;
    virtual uint32_t GetKeyGroups() const = 0;
};

class FloatFilter final : public Interface
{
public:
    bool Accepts(const char16_t* character) const override;
    uint32_t GetKeyGroups() const override { return 6; }
};

class IntegerFilter final : public Interface
{
public:
    bool Accepts(const char16_t* character) const override;
    uint32_t GetKeyGroups() const override { return 2; }
};

class IntegerHexaFilter final : public Interface
{
public:
    bool Accepts(const char16_t* character) const override;
    uint32_t GetKeyGroups() const override { return 10; }
};

class AlphaStrictFilter final : public Interface
{
public:
    bool Accepts(const char16_t* character) const override;
    uint32_t GetKeyGroups() const override { return 3; }
};

class AlphaFilter final : public Interface
{
public:
    bool Accepts(const char16_t* character) const override;
    uint32_t GetKeyGroups() const override { return 7; }
};

class LettersFilter final : public Interface
{
public:
    bool Accepts(const char16_t* character) const override;
    uint32_t GetKeyGroups() const override { return 1; }
};

class AllFilter final : public Interface
{
public:
    bool Accepts(const char16_t*) const override { return true; }
    uint32_t GetKeyGroups() const override { return 23; }
};

// The global instances.
const Interface& Float();
const Interface& Integer();
const Interface& IntegerHexa();
const Interface& AlphaStrict();
const Interface& Alpha();
const Interface& Letters();
const Interface& All();

} // namespace YCharFilter
