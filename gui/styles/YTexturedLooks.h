#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/control/YControlGeometry.h"
#include "gui/control/content/YGuiEnumerations.h"
#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YColor.h"
#include "gui/drawing/YColorOp.h"
#include "gui/drawing/YDrawer.h"
#include "gui/styles/YScaledImageCache.h"

// The records of the textured style's looks, read from the elements of a
// style description. YTexturedStyle inherits the names, so they are spelled
// YTexturedStyle::FillParams and so on. The style owns every record, image
// and bitmap. GUI thread only.
struct YTexturedStyleTypes
{
    // How one bitmap is laid into a rectangle and recoloured: element, state
    // and image levels each take the level above as their defaults.
    struct FillParams
    {
        int32_t minw = 0; // smallest rectangle width the image is used for
        int32_t minh = 0;
        int32_t hcorner = 0; // corner columns and rows, drawn unscaled
        int32_t vcorner = 0;
        YBitmapFill hfill = YBitmapFill::Stretch; // top and bottom edges
        YBitmapFill vfill = YBitmapFill::Stretch; // left and right edges
        YBitmapFill fill = YBitmapFill::Stretch;  // centre
        // Amounts by which the image and "color" (the rectangle colour) are
        // recoloured toward main colours 0 to 3.
        std::array<uint8_t, 4> changeColorToMain{};
        std::array<uint8_t, 4> changeRectColorToMain{};
        bool colorizeWithSaturation = true;
        bool colorizeWithBrightness = true;
    };

    // The natural size and the vector rectangle of one state.
    struct LookParams
    {
        int32_t width = 0;
        int32_t height = 0;
        bool minimalSizeByCorners = false;
        int32_t cornerSize = 0;
        int32_t lineWidth = 1;
        YColorOp op = YColorOp::Alphablend;
        uint8_t alpha = 255;
        YColor color;          // fill
        YColor rectangleColor; // border
        int32_t rectangleBorderX = 0;
        int32_t rectangleBorderY = 0;
        int32_t rectangleOfsX = 0;
        int32_t rectangleOfsY = 0;
        int32_t gradient = 16;
        YGradientType gradientType = YGradientType::VerticalDouble;
        YCornerType cornerType = YCornerType::Round;
        YInversion inversion = YInversion::Automatic;
    };

    // One candidate bitmap of a state, with its pictures laid out at the
    // sizes it is painted at.
    struct Image
    {
        FillParams params;
        YBitmap bitmap;
        mutable YScaledImageCache scaled;
    };

    // The look of one state.
    struct StateLook
    {
        StateLook() = default;
        StateLook(const StateLook& other);
        StateLook& operator=(const StateLook& other);

        LookParams params;
        bool loaded = false;
        std::vector<std::unique_ptr<Image>> images; // document order
        // The frame position of a multi-image element (0 to 1), or null.
        const double* position = nullptr;
    };

    enum State
    {
        Normal = 0,
        Focused = 1,
        Highlighted = 2,
        FocusedHighlighted = 3,
        Clicked = 4,
        ClickedHighlighted = 5,
        Disabled = 6,
        kStateCount = 7,
    };

    // The full look of one part of a control: its seven state looks with
    // their alphas, and what the part tells about the control's type.
    // Copies are deep (bitmaps copied).
    struct LookSet
    {
        std::array<StateLook, kStateCount> states;
        std::array<uint8_t, kStateCount> alphas{255, 255, 255, 255, 255, 255, 255};
        int32_t borderX = 0;
        int32_t borderY = 0;
        int32_t contentOffsetX = 0;
        int32_t contentOffsetY = 0;
        int32_t defLayoutBorderX = 0;
        int32_t defLayoutBorderY = 0;
        bool invertClicked = false;

        const StateLook& Normal() const noexcept { return states[YTexturedStyleTypes::Normal]; }
        // The natural size: the normal state's width and height (its width
        // twice for a multi-image strip of square frames).
        YSize NaturalSize() const noexcept;
    };

    // A caption of a window-like element (the element itself is the look set).
    struct CaptionLook : LookSet
    {
        bool captionTextColorBW = true;
        YStdFont captionFont = YStdFont::Normal;
        int32_t captionHeight = 0; // scaled
        int32_t topBorder = 0;
        int32_t captionImageHeight = 0; // scaled
        int32_t contentTopBorder = 0;
        int32_t contentBottomBorder = 0;
        int32_t contentLeftBorder = 0;
        int32_t contentRightBorder = 0;
        int32_t captionTextOffset = 0;
        bool backgroundUnderCaption = false;
        bool paintHighCaption = true;
        bool centerText = true;
    };

    // window, panel, control, edit, menu.
    struct WindowLook
    {
        LookSet image;
        // By caption type: small, normal, large.
        std::array<CaptionLook, 3> captions;
        const CaptionLook* Caption(YCaptionType type) const noexcept;
    };

    // button, captionbutton.
    struct ButtonLook
    {
        LookSet image;
        int32_t contentMoveX = 0;
        int32_t contentMoveY = 0;
    };

    // checkbox, radiobutton.
    struct CheckLook
    {
        LookSet image;
        LookSet on;
        LookSet off;
        LookSet grayed;
        int32_t contentSpace = 2;
    };

    // tracker, progressbar.
    struct BarLook
    {
        LookSet image;
        LookSet selector;
        LookSet valueButton;
        LookSet pointer;
        int32_t selectorOverlay = 0;
        int32_t borderSize = 0;
        int32_t valueBorderSize = 0;
        bool enableValueButton = false;
        bool enablePointer = false;
        int32_t resizePointerX = 0;
        int32_t resizePointerY = 0;
    };

    // rotator, knob.
    struct DialLook
    {
        LookSet image;
        LookSet selector;
        LookSet valueButton;
        double baseAngle = 0.7853981633974483;
        double selectorRatio = 0.5;
        bool enableValueButton = false;
        bool enablePointer = false;
        bool enableMultiImage = false;
        int32_t valueButtonOffsetX = 0;
        int32_t valueButtonOffsetY = 0;
        double position = 0.0; // the frame of a multi-image strip, 0 to 1
    };

    // hscrollbar, vscrollbar.
    struct ScrollBarLook
    {
        LookSet image;
        LookSet locator;
        LookSet imageDark; // on a dark parent
        LookSet locatorDark;
        int32_t arrowSize = 0;
    };

    // tabset, menubar.
    struct ItemBarLook
    {
        LookSet image;
        LookSet item;
        LookSet selectedItem;
    };

    // What the style knows of one control type.
    struct TypeLook
    {
        int32_t borderX = 0;
        int32_t borderY = 0;
        int32_t contentOffsetX = 0;
        int32_t contentOffsetY = 0;
        bool invertClicked = false;
        const LookSet* look = nullptr; // paints the type's background
    };

    class ControlCaptionInstance;
};
