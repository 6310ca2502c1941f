#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YObject.h"
#include "framework/values/YContent.h"
#include "gui/drawing/YRect.h"

class YStyledDrawer;

// A painter of the caller's own that a content shows (a curve, a swatch, a
// meter face). The content hands it the handle that holds it. Sizes are
// inner sizes: the content adds its borders. GUI thread only.
class YContentPainter : public YObject
{
public:
    // A copy for a content that owns its painter and is copied.
    virtual std::unique_ptr<YContentPainter> Clone() const = 0;
    virtual void Paint(YContent& content, YStyledDrawer& drawer, const YRect& rect) = 0;
    virtual void GetSize(YContent& content, YStyledDrawer& drawer, int32_t& width, int32_t& height) = 0;
    virtual bool IsMultiLine(YContent& content) = 0;
    virtual int32_t GetWidthForHeight(YContent& content, YStyledDrawer& drawer, int32_t height) = 0;
    // The height at a width; writes the widest line when asked.
    virtual int32_t GetHeightForWidth(YContent& content, YStyledDrawer& drawer, int32_t width, int32_t* widest) = 0;
    virtual int32_t GetMinimalWidth(YContent& content, YStyledDrawer& drawer) = 0;
    virtual int32_t GetHeight(YContent& content, YStyledDrawer& drawer) = 0;
};
