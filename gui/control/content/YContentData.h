#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YString.h"
#include "framework/values/YContent.h"
#include "gui/control/YControlGeometry.h"
#include "gui/control/content/YGuiEnumerations.h"
#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YColor.h"
#include "gui/drawing/YColorOp.h"
#include "gui/drawing/YFont.h"

class YContentPainter;
class YSTML;
class YStyledDrawer;
class YXMLItem;

// Produces a content's text on demand (the handle that holds the content).
using YContentTextProvider = void (*)(YString& text, const YContent& content);
// Produces a content's image on demand; null for none.
using YContentImageProvider = const YBitmap* (*)(YContent& content, YStyledDrawer& drawer);
// Paints a content in place of a painter object.
using YContentPaintFunction = void (*)(YContent& content, YStyledDrawer& drawer, const YRect& rect);

// How a content's image is found and drawn.
enum class YContentImageKind : int32_t
{
    Bitmap = 0,        // a bitmap, drawn at a global alpha
    TintedBitmap = 1,  // a bitmap whose alpha is painted in the image colour
    StdIcon = 2,       // the style's icon of an index, painted in the image colour
    StdBitmap = 3,     // the style's bitmap of an index
    ImageProvider = 4, // a provider's bitmap
};

// An image of a content: a bitmap, or a coverage mask painted in a colour.
struct YContentImage
{
    const YBitmap* bitmap = nullptr;
    const YAlphaMask* mask = nullptr;

    bool IsEmpty() const noexcept { return GetSize() == YSize{}; }
    YSize GetSize() const noexcept;
};

// What a widget shows inside its rectangle: a plain text, a rich-text STML
// document, a picture (a standard icon or bitmap of the style, or a bitmap),
// a text beside or above a picture, or a painter of the caller's own. It
// measures itself and paints itself through a styled drawer, taking colours,
// fonts, borders and spacings from the style unless it carries its own.
//
// The record behind YContent handles: holders share it and detach it before
// a change (ForChange). Every measuring and painting operation takes the
// handle that holds the record, which providers and painters receive. An
// image flag whose image resolves to no bitmap shows no image (it measures
// and draws as if absent). Bitmaps the content owns are shared with its
// copies, so each lives while any content refers to it.
//
// GUI thread only.
class YContentData final : public YContentRecord
{
public:
    // Kind flags.
    static constexpr uint16_t kText = 1;
    static constexpr uint16_t kImage = 2;
    static constexpr uint16_t kPainter = 4;
    static constexpr uint16_t kSTML = 8;
    static constexpr uint16_t kOwnedPainter = 16;
    static constexpr uint16_t kExplicitBorderX = 32;
    static constexpr uint16_t kExplicitBorderY = 64;
    // The default placement: the content fills its rectangle.
    static constexpr uint8_t kFillRectangle = 5;
    // The text colour index that stands for textColor.
    static constexpr YStdColor kOwnTextColor = YStdColor(-1);

    YContentData();
    YContentData(const YContentData& other);
    ~YContentData() override;

    // The full record of a handle; a text record made by the framework (a
    // value's text) takes the handle's place as an equal full record.
    static YContentData& Of(YContent& content);
    // The handle's own full record, for a change: a shared one is copied.
    static YContentData& ForChange(YContent& content);
    // A handle on a full record of a text: what Of makes of
    // YContent::FromText, without the framework record in between.
    static YContent FromText(const YString& text, uint8_t textFlags);
    // Reads the content keys into the handle's own record (see LoadFromXML).
    static void LoadFromXML(YContent& content, YXMLItem& item);

    std::unique_ptr<YContentRecord> Copy() const override;
    // The provider's text when one is set, else the text.
    YString GetText(const YContent& content) const override;

    // Back to an empty content: the text colour, the placement and the
    // border values stay; the borders are no longer explicit.
    void Clear();
    // Sets the text (the image stays: both are shown) and drops a provider.
    void SetText(const YString& text);
    void SetTextProvider(YContentTextProvider provider) noexcept { textProvider_ = provider; }
    // The images; the text stays. Bitmaps are not owned (see SetOwnedBitmap).
    void SetBitmap(const YBitmap* bitmap) noexcept;
    void SetTintedBitmap(const YBitmap* bitmap) noexcept;
    void SetStdIcon(YStdIcon icon) noexcept;
    void SetStdBitmap(YStdBitmap bitmap) noexcept;
    void SetImageProvider(YContentImageProvider provider) noexcept;
    // Keeps the bitmap alive while this content or a copy of it refers to it;
    // callers show it with SetBitmap.
    void SetOwnedBitmap(std::shared_ptr<YBitmap> bitmap) noexcept { ownedBitmap_ = std::move(bitmap); }
    // A painter: borrowed (it must outlive the content), owned (copied with
    // the content) or a paint function.
    void SetPainter(YContentPainter* painter) noexcept;
    void SetPainter(std::unique_ptr<YContentPainter> painter) noexcept;
    void SetPaintFunction(YContentPaintFunction function) noexcept;
    // Clears the content and shows the markup as a rich-text document,
    // single-line when the text flags ask for a single line. Malformed
    // markup throws the parser's error and leaves the content as it was.
    void SetSTMLText(const YString& markup);
    // Clears the content and shows a document already built.
    void SetSTML(std::unique_ptr<YSTML> document);
    // Explicit borders on both axes.
    void SetBorders(YPoint borders) noexcept;
    // Reads "stml" (which excludes "text", "icon" and "bitmap"), else "text",
    // then "icon" or else "bitmap" (names); "font" (a name), "alignment" (a
    // placement name: an unknown one throws "Invalid YAlignment identifier to
    // parse ({0})." after the keys before it took effect), "borderx",
    // "bordery" and "spacebetweentextandbitmap" (decimal). Missing keys leave
    // their fields unchanged.
    void LoadFromXML(YXMLItem& item);

    YContentImageKind GetImageKind() const noexcept { return imageKind_; }
    // The standard icon shown; −1 when the content shows none.
    YStdIcon GetStdIcon() const noexcept
    {
        return (flags & kImage) && imageKind_ == YContentImageKind::StdIcon ? imageIndex_ : -1;
    }
    // The bitmap shown, plain or tinted; null when the content shows none.
    const YBitmap* GetBitmap() const noexcept
    {
        const bool bitmap = imageKind_ == YContentImageKind::Bitmap || imageKind_ == YContentImageKind::TintedBitmap;
        return (flags & kImage) && bitmap ? imageBitmap_ : nullptr;
    }
    const YSTML* GetSTML() const noexcept { return stml_.get(); }
    const std::shared_ptr<YBitmap>& GetOwnedBitmap() const noexcept { return ownedBitmap_; }
    YContentPainter* GetPainter() const noexcept { return painter_; }

    // The image the kind resolves to (empty when none).
    YContentImage GetImage(YContent& content, YStyledDrawer& drawer) const;
    // The larger of the style's spacing for the arrangement and the explicit one.
    int32_t GetSpacing(YStyledDrawer& drawer) const;
    bool IsEmpty(const YContent& content) const;
    // Exactly a non-empty text: no image, painter, document or explicit border.
    bool IsPlainText(const YContent& content) const;
    bool IsMultiLine(YContent& content) const;

    // Measures in pixels, borders included.
    void GetSize(YContent& content, YStyledDrawer& drawer, int32_t& width, int32_t& height);
    int32_t GetHeightForWidth(YContent& content, YStyledDrawer& drawer, int32_t width, int32_t* widest);
    int32_t GetWidthForHeight(YContent& content, YStyledDrawer& drawer, int32_t height);
    int32_t GetMinimalWidth(YContent& content, YStyledDrawer& drawer);
    // The natural height, without a width limit.
    int32_t GetHeight(YContent& content, YStyledDrawer& drawer);

    // Paints into the rectangle (inclusive), clipped to it; the drawer's clip
    // rectangle is restored afterwards, also when painting throws.
    void Paint(YContent& content, YStyledDrawer& drawer, const YRect& rect);
    // Draws an image of this content fitted into the rectangle.
    void DrawImage(YStyledDrawer& drawer, const YRect& rect, const YContentImage& image, uint8_t placement,
                   YColorOp op) const;

    // Fields the widgets set directly (after ForChange).
    uint8_t textOpacity = 255;
    // kOwnTextColor: textColor.
    YStdColor textColorIndex = YStdColor::Text;
    YColor textColor{255, 255, 255, 255};
    YStdFont font = YStdFont::ControlFont;
    uint8_t imageFlags = 0; // placement of the image (YImagePlacement)
    uint8_t imageOpacity = 255;
    YStdColor imageColorIndex = YStdColor::Shape; // of tinted images
    // Where the image stands: 0 right of the text, 1 left, 2 below, 3 above.
    int32_t arrangement = 1;
    int32_t spacing = 0;
    int16_t borderX = 0;
    int16_t borderY = 0;
    uint8_t alignment = kFillRectangle; // YPlacement bits of the content box

private:
    // What one measure or paint works with.
    struct Parts
    {
        int32_t borderX = 0;
        int32_t borderY = 0;
        YFont* font = nullptr;
        YString text;
        bool hasText = false; // the text flag
        YContentImage image;  // empty when the image flag is not set or resolves to nothing
        int32_t spacing = 0;

        bool HasImage() const noexcept { return !image.IsEmpty(); }
    };

    // The image stands below or above the text.
    bool IsStacked() const noexcept { return arrangement == 2 || arrangement == 3; }

    Parts Resolve(YContent& content, YStyledDrawer& drawer) const;
    // The image of one kind in place of the one shown before.
    void SetImage(YContentImageKind kind, const YBitmap* bitmap, int32_t index,
                  YContentImageProvider provider) noexcept;
    void ReleaseParts() noexcept;

    YContentTextProvider textProvider_ = nullptr;
    YContentImageKind imageKind_ = YContentImageKind::Bitmap;
    const YBitmap* imageBitmap_ = nullptr;
    int32_t imageIndex_ = 0;
    YContentImageProvider imageProvider_ = nullptr;
    YContentPaintFunction paintFunction_ = nullptr;
    YContentPainter* painter_ = nullptr;            // the painter shown, owned or borrowed
    std::unique_ptr<YContentPainter> ownedPainter_; // set with kOwnedPainter
    std::unique_ptr<YSTML> stml_;
    std::shared_ptr<YBitmap> ownedBitmap_;
};
