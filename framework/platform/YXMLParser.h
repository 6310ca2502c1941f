#pragma once

#include "framework/platform/YMLParser.h"
#include "framework/platform/YXMLItem.h"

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

protected:
    bool OnElement(const YString& name, YAttributeList& attributes, bool closing) override;
    bool OnText(const YString& text) override;

private:
    YXMLItem* target_;
    YXMLItem* current_ = nullptr;
    int depth_ = 0;
};
} // namespace YLibraryInternals
