#pragma once

#include <memory>

#include "framework/core/YEntity.h"
#include "framework/core/YString.h"

// The six entities of XML text, in the order they are tried: amp, lt, gt,
// apos, quot and "#10" (line feed). Built on first use, then read-only, so any
// thread may read it.
constexpr int kXMLEntityCount = 6;
const YEntity* XMLEntityList() noexcept;

// One replacement per character code 0-255: "&name;" for the entity
// characters, empty (and unflagged) for the rest.
struct XMLEscapeTable
{
    bool escaped[256] = {};
    YString replacements[256];
};

// The entities the markup parser decodes and the writer escapes. With a table
// the writer escapes in one pass; without, entity by entity. One thread at a
// time.
struct XMLEntitySet
{
    int count = kXMLEntityCount;
    const YEntity* entities = XMLEntityList();
    std::unique_ptr<XMLEscapeTable> table;
};

// Replaces the set's table by a new one built from its entities.
void BuildXMLEscapeTable(XMLEntitySet& set);
void ReleaseXMLEscapeTable(XMLEntitySet& set) noexcept;

// The six entities with their table, built once and then only read: any
// thread may escape with it.
const XMLEntitySet& StandardXMLEntities();

// The text with every entity character replaced by "&name;".
YString EscapeWithEntities(const XMLEntitySet& set, const YString& text);
// The same with a program-wide set of the six entities; any thread.
YString EscapeXMLText(const YString& text);
