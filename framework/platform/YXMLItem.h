#pragma once

#include <cstdint>

#include "framework/core/YList.h"
#include "framework/core/YString.h"
#include "framework/platform/XMLNodeBlocks.h"
#include "framework/platform/XMLNodePool.h"

// One attribute of an XML element, owned by its element's attribute list.
struct YAttribute
{
    YString name;
    YString value;

    static void* operator new(size_t size) { return YLibraryInternals::AllocateXMLNode(size); }
    static void operator delete(void* attribute) noexcept { YLibraryInternals::ReleaseXMLNode(attribute); }
};

using YAttributeList = YList<YAttribute, YLibraryInternals::XMLNodeBlocks>;

// How deep elements may nest, the outermost counting as one level. The loader
// and the writers refuse a deeper tree with the same markup error, so that
// whatever is saved loads again.
inline constexpr int kMaxXMLDepth = 10000;
inline constexpr const char* kXMLDepthError = "Elements are nested too deeply.";
// How many elements and attributes one document may hold, whatever its bytes
// inflate to, so that a hostile document cannot take the memory and the time
// of a tree many times its size. The loader refuses a larger one.
inline constexpr int32_t kMaxXMLNodes = 1 << 21;
inline constexpr const char* kXMLNodesError = "The document holds too many elements and attributes.";
class YXMLItem;
// True when the tree holds more elements and attributes than the limit,
// counted as the loader counts them.
bool HasMoreXMLNodesThan(const YXMLItem& root, int64_t limit);
// What a load asks of the end of the document. A reader that keeps what a
// document cut short held takes it as it is; a reader that replaces data
// with the document asks for the root's closing tag, so that a cut file is
// refused with the markup error below.
enum class YXMLRootEnd : uint8_t
{
    MayStayOpen,
    MustClose,
};
inline constexpr const char* kXMLRootOpenError = "The document ends before its root element is closed.";

class YXMLItem;
// An item's subitems; their list block lies in the node pool as well.
using YXMLItemList = YList<YXMLItem, YLibraryInternals::XMLNodeBlocks>;

class YStream;
struct TextWriter;
struct XMLEntitySet;
namespace YLibraryInternals
{
class YXMLParser;
}

// The framework's in-memory XML element: name, text, attributes kept sorted by
// name and owned subitems in document order. Every settings file, preset,
// clipboard paste and host state is a tree of these.
//
// Names compare case- and accent-blind everywhere (YString::Compare); the
// stored spelling is the one first given. Lookups remember their hit, so even
// reading an item changes it: one thread at a time.
class YXMLItem
{
public:
    YXMLItem() = default;
    explicit YXMLItem(const YString& name) : name_(name) {}
    YXMLItem(const YXMLItem&) = delete;
    YXMLItem& operator=(const YXMLItem&) = delete;
    ~YXMLItem();

    // Items come from the XML node pool: a tree costs no heap call per item.
    static void* operator new(size_t size) { return YLibraryInternals::AllocateXMLNode(size); }
    static void operator delete(void* item) noexcept { YLibraryInternals::ReleaseXMLNode(item); }

    const YString& GetName() const noexcept { return name_; }
    void SetName(const YString& name) { name_ = name; }
    const YString& GetText() const noexcept { return text_; }
    void SetText(const YString& text) { text_ = text; }
    YXMLItem* GetParent() const noexcept { return parent_; }
    const YXMLItemList& SubItems() const noexcept { return subitems_; }
    const YAttributeList& Attributes() const noexcept { return attributes_; }

    // Attributes.
    bool HasAttribute(const YString& name);
    YString GetAttribute() const;
    YString GetAttributeWithDefault(const YString& name, const YString& defaultValue) const;
    YString GetRequiredAttribute(const YString& name) const;
    void SetAttribute(const YString& name, const YString& value);
    // SetAttribute for each name in turn with its value, where the names
    // are in order (CompareXMLNames; equal ones in any order): one walk
    // along the attributes instead of a search for each name.
    void SetAttributesInOrder(const YString* const* names, const YString* values, int32_t count);
    void RemoveAttribute(const YString& name);
    // The value of the attribute HasAttribute(name) would find, or null; the
    // hit is not remembered.
    const YString* FindAttributeValue(const YString& name) const;
    // values[k] = FindAttributeValue(*names[k]) for each name, where the
    // names are in order (CompareXMLNames; equal ones in any order): each
    // name is looked for from the place of the name before it, first at that
    // place, so that names that follow the attributes one by one cost a step
    // each instead of a search.
    void FindAttributeValuesInOrder(const YString* const* names, int32_t count, const YString** values) const;
    // Inserts without looking for an equal name (the parser keeps names that
    // differ only in letter case, in document order).
    void AddAttribute(const YString& name, const YString& value);

    // Subitems.
    bool HasSubItem(const YString& name);
    bool HasSubItemRecursive(const YString& name);
    YXMLItem* GetSubItem() const;
    YXMLItem* FindSubItem(const YString& name) const;
    YXMLItem* GetRequiredSubItem(const YString& name) const;
    YXMLItem* GetOrCreateSubItem(const YString& name);
    YXMLItem* FindSubItemWithAttribute(const YString& name, const YString& attributeName, const YString& value);
    YXMLItem* GetOrCreateSubItemWithAttribute(const YString& name, const YString& attributeName, const YString& value);
    // Appends a new empty subitem of that name.
    YXMLItem* AddSubItem(const YString& name);
    void RemoveSubItems(const YString& name);
    void RemoveAllSubItems();
    int CountSubItemsRecursive(const YString& name) const;
    int CountSubItemsMatching(const YString& name, const YString& attributeA, const YString& textA,
                              const YString& attributeB, const YString& textB) const;
    void SortSubItemsByAttribute(const YString& attributeName);

    // Removes the item from its parent and deletes it (or deletes a root).
    void Delete();
    // Becomes an equal deep copy of the other item, keeping its own parent.
    YXMLItem& Assign(const YXMLItem& other);
    // Empties attributes, text and subitems (the name stays).
    void Clear() noexcept;

    // Loading XML text (UTF-8 unless the declaration names another encoding).
    // False for an input without markup. On an error the item keeps what it
    // held before. Meant for a root item.
    bool Load(YStream& stream, YXMLRootEnd rootEnd = YXMLRootEnd::MayStayOpen);
    bool LoadFromFile(const YString& path, YXMLRootEnd rootEnd = YXMLRootEnd::MayStayOpen);
    // Reads compressed XML, or else, from the same position (the stream must
    // seek back), plain XML.
    void LoadCompressedOrPlain(YStream& stream);

    // Writing: an XML declaration naming the encoding, then the tree, indented
    // with tabs or compact. An element without a name fails the save after the
    // elements before it. Files are replaced only by a complete new file.
    void Save(YStream& stream, bool compact, const YString& encoding) const;
    void SaveToFile(const YString& path, bool compact, const YString& encoding) const;
    // The compact form, deflated.
    void SaveCompressed(YStream& stream, const YString& encoding) const;
    void SaveCompressedToFile(const YString& path, const YString& encoding) const;
    // One element and its subtree at a depth (the root has 0). A subtree
    // nested deeper than kMaxXMLDepth fails the save after the elements
    // before it. Without recursion: the depth needs no stack.
    void WriteIndented(TextWriter& writer, const XMLEntitySet& entities, int depth) const;
    void WriteCompact(TextWriter& writer, const XMLEntitySet& entities, int depth) const;

    // Blocks of bytes as the item's text in upper-case hexadecimal, optionally
    // deflated first; writer and reader must agree on the compression.
    static constexpr int kBinaryStrict = 0;   // a short or bad text throws
    static constexpr int kBinaryLenient = 1;  // returns the count; a bad text gives 0 and zeros
    static constexpr int kBinaryZeroFill = 2; // as lenient, the missing bytes zeroed
    void SetBinaryData(const void* data, int32_t length, bool compressed);
    void SetBinaryDataFromStream(YStream& stream, bool compressed);
    // The number of bytes delivered. A plain text fills what it holds (the
    // rest stays) and counts as complete. Strict mode changes nothing when it
    // throws.
    int32_t GetBinaryData(void* buffer, int32_t length, bool compressed, int mode) const;
    // Writes the bytes at the stream's position and returns there. On an error
    // nothing is written.
    void GetBinaryDataToStream(YStream& stream, bool compressed) const;

    // Crosses the other tree into this one at random (program-wide 32-bit
    // generator): text, matching subitems (kept, replaced, dropped, doubled or,
    // when recursive, mixed further), unmatched subitems and attributes. The
    // matched subitems of the other tree are removed from it.
    void RandomMix(YXMLItem* other, bool recursive);

protected:
    // Replaces this item's name and content by the source's, leaving it empty.
    void TakeOverContent(YXMLItem& source) noexcept;

private:
    friend class YLibraryInternals::YXMLParser;
    friend void CopyXMLItemTree(YXMLItem& target, const YXMLItem& source, YXMLItem* parent);

    int32_t FindAttributeIndex(const YString& name) const;
    // Deletes every item below this one, leaving its subitems empty.
    void DeleteSubItems() noexcept;
    // Deletes the item, whose subitems are gone, as delete would, its nodes
    // counted in the run. It releases each member instead of running the
    // destructor: a new member is released there too.
    static YLibraryInternals::XMLReleaseRun DeleteLeaf(YLibraryInternals::XMLReleaseRun run, YXMLItem* item) noexcept;
    bool SearchRecursive(const YString& name);

    YXMLItem* parent_ = nullptr;
    YXMLItemList subitems_;
    YString name_;
    YString text_;
    YAttributeList attributes_;
    YAttribute* cachedAttribute_ = nullptr;
    YXMLItem* cachedSubItem_ = nullptr;
};

// The name prefix followed by the suffix, as a kept XML name when it is plain
// ASCII and short enough: a borrowed text that costs no allocation and is
// the very text the loader gives an equal name. Otherwise an owned copy.
YString XMLNameText(const char* prefix, const YString& suffix);
// The decimal text of an integer, as YString::FromInteger gives it; a single
// digit (most flags and small settings) is a borrowed text, made without an
// allocation.
YString IntegerAttributeText(int64_t value);
// Writes an integer as decimal text, replacing an existing attribute.
void SetAttributeInteger(YXMLItem& item, const YString& name, int32_t value);
void SetAttributeInteger64(YXMLItem& item, const YString& name, int64_t value);
// The text of a double in settings: the shortest of 12 to 17 significant
// digits that reads back as the same double (12 whenever they suffice).
YString SettingsDoubleText(double value);
// Writes a double as SettingsDoubleText, replacing an existing attribute.
void SetAttributeDouble(YXMLItem& item, const YString& name, double value);

// Sets the target's parent and appends deep copies of the source's subitems.
void CopyXMLItemTree(YXMLItem& target, const YXMLItem& source, YXMLItem* parent);

// Attribute-list operations: an emptied copy, appended deep copies, and all
// attributes of one list appended to another (both unchanged when that fails).
void AssignAttributeList(YAttributeList& target, const YAttributeList& source);
void CopyConstructAttributeList(YAttributeList& target, const YAttributeList& source);
void MoveAttributeList(YAttributeList& from, YAttributeList& to);
