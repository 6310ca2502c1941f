#pragma once

#include "framework/platform/YMLParser.h"
#include "framework/platform/YXMLItem.h"

class XMLLineCapture;
class YStream;

namespace YLibraryInternals
{
// Builds a YXMLItem tree from the markup parser's reports: the first element
// becomes the target, later ones its descendants, and all text of an element
// is joined into its one text. Elements nest at most kMaxDepth deep. One
// thread at a time.
class YXMLParser final : public YMLParser
{
public:
    static constexpr int kMaxDepth = kMaxXMLDepth;

    explicit YXMLParser(YXMLItem& target) noexcept : target_(&target) {}

    // Loads the stream's XML into the target (YXMLItem::Load). With the
    // byte path, plain ASCII documents are read from their bytes; whatever
    // that path does not take is read by the general parser, with the same
    // result. A document of more than maxNodes elements and attributes is
    // refused with kXMLNodesError, and overNodeLimit (when given) set.
    static bool Load(YXMLItem& target, YStream& stream, bool bytePath, YXMLRootEnd rootEnd = YXMLRootEnd::MayStayOpen,
                     int32_t maxNodes = kMaxXMLNodes, bool* overNodeLimit = nullptr);

protected:
    bool OnElement(const YString& name, YAttributeList& attributes, bool closing) override;
    bool OnText(const YString& text) override;

private:
    // The byte path: true when the root element was closed; false when it
    // refused the input (the tree is then to be dropped).
    bool ParseBytes(XMLLineCapture& input);
    // Joins a text, trimmed, to the open element's text (OnText).
    void AddText(YString piece);
    // The byte path's empty element below the root: opened and closed at
    // once, as OnElement would, without becoming the open element.
    void AddEmptyElement(const YString& name, YAttributeList& attributes, bool distinct);

    YXMLItem* target_;
    XMLNodeCarver* carver_ = nullptr; // where the byte path takes its nodes
    YXMLItem* current_ = nullptr;
    // The byte path's items whose element is still open, in document order,
    // and where each open element's subitems start among them.
    YXMLItemList pending_;
    YArray<int32_t> openedAt_;
    int depth_ = 0;
    // The byte path's next start tag has attributes of distinct names: no
    // repeats to look for.
    bool attributesDistinct_ = false;
};
} // namespace YLibraryInternals
