// Reading the textured elements of the description into the style's
// records, the natural sizes that raise the base style's size tables, and the
// per-type table of borders and looks.
#include <algorithm>
#include <cstring>

#include "framework/core/YException.h"
#include "framework/module/YResourcePackage.h"
#include "framework/platform/YXMLItem.h"
#include "gui/styles/YStyleAttributes.h"
#include "gui/styles/YTexturedLookReader.h"
#include "gui/styles/YTexturedStyle.h"

using namespace YStyleAttributes;

// The element readers, in the order the description is read.
class YTexturedElementReader
{
public:
    // The reader keeps references to the style and its description, so both must outlive it.
    // LoadElements creates it as a temporary for a single ReadAll.
    explicit YTexturedElementReader(YTexturedStyle& style) : style_(style), looks_(style), root_(style.GetResources())
    {
    }

    void ReadAll();

private:
    using LookSet = YTexturedStyle::LookSet;

    // A missing element is created empty, so its optional attributes take the defaults given at
    // each read. This can add items to the description. Required attributes such as captionheight
    // and arrowsize have no default here.
    YXMLItem& Element(const char* name) { return *root_.GetOrCreateSubItem(name); }
    void ReadChild(YXMLItem& element, const char* name, LookSet& look)
    {
        looks_.ReadLookSet(*element.GetOrCreateSubItem(name), look);
    }
    void ReadWindow(const char* name, YTexturedStyle::WindowLook& look);
    void ReadButton(const char* name, YTexturedStyle::ButtonLook& look);
    void ReadCheck(const char* name, YTexturedStyle::CheckLook& look);
    void ReadBar(const char* name, YTexturedStyle::BarLook& look);
    void ReadDial(const char* name, YTexturedStyle::DialLook& look);
    void ReadScrollBar(const char* name, YTexturedStyle::ScrollBarLook& look);
    void ReadItemBar(const char* name, YTexturedStyle::ItemBarLook& look);
    void ReadValueButton(YXMLItem& element, LookSet& look);
    void ReadCheckMarks();

    YTexturedStyle& style_;
    YTexturedLookReader looks_;
    YXMLItem& root_;
};

void YTexturedElementReader::ReadAll()
{
    // The order must match the WindowElement enumeration, because the loop index is also the index
    // into windows_.
    static const char* const kWindowElements[] = {"window", "panel", "control", "edit", "menu"};
    for (size_t i = 0; i < std::size(kWindowElements); ++i)
        ReadWindow(kWindowElements[i], style_.windows_[i]);
    ReadButton("button", style_.buttons_[0]);
    ReadButton("captionbutton", style_.buttons_[1]);
    // The array index matters here, not the reading order: GetCheckLook takes 1 for a radio button
    // and 0 for a check box. The other pairs follow their accessors in the same way.
    ReadCheck("radiobutton", style_.checks_[1]);
    ReadCheck("checkbox", style_.checks_[0]);
    ReadBar("tracker", style_.bars_[0]);
    ReadBar("progressbar", style_.bars_[1]);
    ReadDial("rotator", style_.dials_[0]);
    ReadDial("knob", style_.dials_[1]);
    ReadScrollBar("hscrollbar", style_.scrollBars_[0]);
    ReadScrollBar("vscrollbar", style_.scrollBars_[1]);
    ReadItemBar("tabset", style_.itemBars_[0]);
    ReadItemBar("menubar", style_.itemBars_[1]);
    ReadCheckMarks();
    YXMLItem& list = Element("listcontrol");
    ReadChild(list, "selector", style_.listSelector_);
    ReadChild(list, "selecteditem", style_.listSelectedItem_);
    // This is the same "menu" item that ReadWindow has read as a window element; its two item
    // looks are kept apart from the WindowLook.
    YXMLItem& menu = Element("menu");
    ReadChild(menu, "selector", style_.menuSelector_);
    ReadChild(menu, "selecteditem", style_.menuSelectedItem_);
    YXMLItem& tree = Element("treecontrol");
    style_.treeInvertLineColor_ = ReadFlag(tree, "invertlinecolor", false);
    style_.treeParentCrossOffset_ = ReadInteger(tree, "parentcrossoffset", 3);
    YXMLItem& splitter = Element("splitter");
    ReadChild(splitter, "vimage", style_.splitterVertical_);
    ReadChild(splitter, "himage", style_.splitterHorizontal_);
}

void YTexturedElementReader::ReadWindow(const char* name, YTexturedStyle::WindowLook& look)
{
    static const char* const kCaptions[] = {"smallcaption", "normalcaption", "largecaption"};
    YXMLItem& element = Element(name);
    ReadChild(element, "image", look.image);
    for (size_t i = 0; i < std::size(kCaptions); ++i)
    {
        YXMLItem& child = *element.GetOrCreateSubItem(kCaptions[i]);
        YTexturedStyle::CaptionLook& caption = look.captions[i];
        // The caption's own element holds both its state looks and the attributes below, so the
        // caption record itself is passed as the look set.
        looks_.ReadLookSet(child, caption);
        caption.captionTextColorBW = ReadFlag(child, "captiontextcolorbw", true);
        caption.captionFont = ParseStdFontName(child.GetAttributeWithDefault("captionfont", ""));
        // The design height is kept unscaled in a local because it is also the default for the
        // image height below. With a scale of 1.5 and a height of 20, both become 30; using the
        // scaled captionHeight as the default would give 45.
        const int32_t height = TextToInteger(child.GetRequiredAttribute("captionheight"));
        caption.captionHeight = style_.ScaleY(height);
        caption.topBorder = ReadInteger(child, "topborder", 0);
        caption.captionImageHeight = style_.ScaleY(ReadInteger(child, "captionimageheight", height));
        caption.contentTopBorder = ReadInteger(child, "contenttopborder", 0);
        caption.contentBottomBorder = ReadInteger(child, "contentbottomborder", 0);
        caption.contentLeftBorder = ReadInteger(child, "contentleftborder", 0);
        caption.contentRightBorder = ReadInteger(child, "contentrightborder", 0);
        caption.captionTextOffset = ReadInteger(child, "captiontextoffset", 0);
        caption.backgroundUnderCaption = ReadFlag(child, "backgroundundercaption", false);
        caption.paintHighCaption = ReadFlag(child, "painthighcaption", true);
        caption.centerText = ReadFlag(child, "centertext", true);
    }
}

void YTexturedElementReader::ReadButton(const char* name, YTexturedStyle::ButtonLook& look)
{
    YXMLItem& element = Element(name);
    ReadChild(element, "image", look.image);
    look.contentMoveX = ReadInteger(element, "contentmovex", 0);
    look.contentMoveY = ReadInteger(element, "contentmovey", 0);
}

void YTexturedElementReader::ReadCheck(const char* name, YTexturedStyle::CheckLook& look)
{
    YXMLItem& element = Element(name);
    ReadChild(element, "image", look.image);
    ReadChild(element, "on", look.on);
    ReadChild(element, "off", look.off);
    ReadChild(element, "grayed", look.grayed);
    // The space stays in design pixels here; RebuildTypeTable scales it when it works out the mark
    // column.
    look.contentSpace = ReadInteger(element, "contentspace", 2);
}

// A value button is at least 60 design pixels wide, scaled.
void YTexturedElementReader::ReadValueButton(YXMLItem& element, LookSet& look)
{
    ReadChild(element, "valuebutton", look);
    auto& normal = look.states[YTexturedStyle::Normal];
    // The first image exists only if the normal state has images, and front() on an empty
    // container is undefined.
    if (!normal.images.empty())
    {
        // The reference changes the image's own parameters in place, so the step must run once per
        // reading or the width is scaled again. At a scale of 1.5 a width of 40 is raised to 60
        // and becomes 90, while 80 becomes 120.
        int32_t& minw = normal.images.front()->params.minw;
        minw = style_.ScaleX(std::max(60, minw));
    }
    normal.params.width = style_.ScaleX(std::max(60, normal.params.width));
}

void YTexturedElementReader::ReadBar(const char* name, YTexturedStyle::BarLook& look)
{
    YXMLItem& element = Element(name);
    ReadChild(element, "image", look.image);
    ReadChild(element, "selector", look.selector);
    look.selectorOverlay = ReadInteger(element, "selectoroverlay", 0);
    look.borderSize = ReadInteger(element, "bordersize", 0);
    look.valueBorderSize = ReadInteger(element, "valuebordersize", 0);
    look.enableValueButton = ReadFlag(element, "enablevaluebutton", false);
    // The button look is read only when enabled, and the pointer settings below follow the same
    // rule. Code that uses either must test its flag first, as the size and type tables do for the
    // button.
    if (look.enableValueButton)
        ReadValueButton(element, look.valueButton);
    look.enablePointer = ReadFlag(element, "enablepointer", false);
    if (look.enablePointer)
    {
        look.resizePointerX = ReadInteger(element, "resizepointerx", 0);
        look.resizePointerY = ReadInteger(element, "resizepointery", 0);
        ReadChild(element, "pointer", look.pointer);
    }
}

void YTexturedElementReader::ReadDial(const char* name, YTexturedStyle::DialLook& look)
{
    YXMLItem& element = Element(name);
    // Unlike the other elements, a dial's missing image or selector is not created, and its look
    // is left as it was.
    if (YXMLItem* image = element.FindSubItem("image"))
        looks_.ReadLookSet(*image, look.image);
    if (YXMLItem* selector = element.FindSubItem("selector"))
        looks_.ReadLookSet(*selector, look.selector);
    look.baseAngle = ReadNumber(element, "baseangle", 0.7853981633974483);
    look.selectorRatio = ReadNumber(element, "selectorratio", 0.5);
    look.enableValueButton = ReadFlag(element, "enablevaluebutton", false);
    look.enablePointer = ReadFlag(element, "enablepointer", false);
    look.enableMultiImage = ReadFlag(element, "enablemultiimage", false);
    look.position = 0.0;
    // All image states share the one position value in this DialLook, so changing it moves them
    // together; null marks a dial without multiple images. The pointers lead into the record
    // itself, which therefore has to stay at its address while they are in use.
    for (auto& state : look.image.states)
        state.position = look.enableMultiImage ? &look.position : nullptr;
    look.valueButtonOffsetX = ReadInteger(element, "valuebuttonoffsetx", 0);
    look.valueButtonOffsetY = ReadInteger(element, "valuebuttonoffsety", 0);
    if (look.enableValueButton)
        ReadValueButton(element, look.valueButton);
}

void YTexturedElementReader::ReadScrollBar(const char* name, YTexturedStyle::ScrollBarLook& look)
{
    YXMLItem& element = Element(name);
    // Both normal looks must be complete before the dark ones are handled, since a missing dark
    // element copies them as they stand at that moment.
    ReadChild(element, "image", look.image);
    ReadChild(element, "locator", look.locator);
    // The dark looks fall back to deep copies, never to shared images.
    if (YXMLItem* dark = element.FindSubItem("imagedark"))
        looks_.ReadLookSet(*dark, look.imageDark);
    else
        look.imageDark = look.image;
    if (YXMLItem* dark = element.FindSubItem("locatordark"))
        looks_.ReadLookSet(*dark, look.locatorDark);
    else
        look.locatorDark = look.locator;
    look.arrowSize = TextToInteger(element.GetRequiredAttribute("arrowsize"));
}

void YTexturedElementReader::ReadItemBar(const char* name, YTexturedStyle::ItemBarLook& look)
{
    YXMLItem& element = Element(name);
    ReadChild(element, "image", look.image);
    ReadChild(element, "item", look.item);
    ReadChild(element, "selecteditem", look.selectedItem);
}

void YTexturedElementReader::ReadCheckMarks()
{
    // The order on, off, grayed is the index order of checkMarks_. The three masks share the
    // single alpha read after the loop.
    static const char* const kMarks[] = {"iconon", "iconoff", "icongrayed"};
    YXMLItem& element = Element("controlcheckbox");
    for (size_t i = 0; i < std::size(kMarks); ++i)
        style_.LoadPackageMask(element.GetRequiredAttribute(kMarks[i]), style_.checkMarks_[i]);
    style_.checkMarkAlpha_ = ReadByte(element, "alpha", 255);
}

void YTexturedStyle::LoadElements()
{
    // Reading must come first, because the other two steps work from the looks. The type table
    // copies border values out of them, so it has to be rebuilt whenever the elements are read
    // again.
    YTexturedElementReader(*this).ReadAll();
    RaiseSizeTables();
    RebuildTypeTable();
}

namespace
{
// Width and height are compared separately, so the result can match neither input: 20 by 10 and 12
// by 16 give 20 by 16.
YSize Larger(YSize a, YSize b) noexcept
{
    return YSize{std::max(a.width, b.width), std::max(a.height, b.height)};
}
} // namespace

void YTexturedStyle::RaiseSizeTables()
{
    // Entries only grow here. A look smaller than the base size changes nothing, and raising a
    // type twice leaves the larger of the sizes.
    auto raise = [this](YControlType type, YSize size)
    {
        DefaultSizeEntry(type) = Larger(DefaultSizeEntry(type), size);
        MinimalSizeEntry(type) = Larger(MinimalSizeEntry(type), size);
    };
    raise(YControlType::Panel, windows_[PanelElementIndex].image.NaturalSize());
    raise(YControlType::Control, windows_[ControlElementIndex].image.NaturalSize());
    raise(YControlType::Edit, windows_[EditElementIndex].image.NaturalSize());
    raise(YControlType::Menu, windows_[MenuElementIndex].image.NaturalSize());
    raise(YControlType::Button, buttons_[0].image.NaturalSize());
    raise(YControlType::CaptionButton, buttons_[1].image.NaturalSize());
    raise(YControlType::HScrollBar, scrollBars_[0].image.NaturalSize());
    raise(YControlType::VScrollBar, scrollBars_[1].image.NaturalSize());
    // Check boxes and radio buttons share one control type, so its entry must fit the images and
    // the "on" marks of both looks.
    for (const CheckLook& check : checks_)
    {
        raise(YControlType::CheckBox, check.image.NaturalSize());
        raise(YControlType::CheckBox, check.on.NaturalSize());
    }
    const YControlType barTypes[] = {YControlType::Tracker, YControlType::ProgressBar};
    for (size_t i = 0; i < bars_.size(); ++i)
    {
        YSize size = bars_[i].image.NaturalSize();
        // The value button takes its own width beside the track, so the widths add up while the
        // heights overlap. A track of 100 by 12 with a button of 60 by 20 needs 160 by 20.
        if (bars_[i].enableValueButton)
        {
            const YSize button = bars_[i].valueButton.NaturalSize();
            size = YSize{size.width + button.width, std::max(size.height, button.height)};
        }
        raise(barTypes[i], size);
    }
    const YControlType itemBarTypes[] = {YControlType::TabSet, YControlType::MenuBar};
    // The bar must hold its own image and also an item, so the larger extent counts in each
    // direction.
    for (size_t i = 0; i < itemBars_.size(); ++i)
        raise(itemBarTypes[i], Larger(itemBars_[i].image.NaturalSize(), itemBars_[i].item.NaturalSize()));
    const YControlType dialTypes[] = {YControlType::Rotator, YControlType::Knob};
    for (size_t i = 0; i < dials_.size(); ++i)
    {
        const StateLook& normal = dials_[i].image.Normal();
        YSize size;
        if (!normal.images.empty())
        {
            const YBitmap& first = normal.images.front()->bitmap;
            // For a multi-image dial the bitmap's height does not describe one dial, so the width
            // serves for both sides: a bitmap of 32 by 320 counts as 32 by 32. Without multiple
            // images the real height is used.
            size = YSize{first.GetWidth(), dials_[i].enableMultiImage ? first.GetWidth() : first.GetHeight()};
        }
        // The minimum is replaced, not raised, so a dial may shrink below the base minimum down to
        // its bitmap. The default size below still only grows.
        MinimalSizeEntry(dialTypes[i]) = size;
        DefaultSizeEntry(dialTypes[i]) = Larger(DefaultSizeEntry(dialTypes[i]), YSize{size.width, ScaleY(size.height)});
    }
}

void YTexturedStyle::RebuildTypeTable()
{
    // Clearing first gives types not set below the default entry and drops values from an earlier
    // build, which matters for the check box, whose border is increased in place.
    types_.fill(TypeLook());
    // The look paints; the borders, offsets and inversion come from the
    // border look; with a layout border the border look also gives the
    // type's default layout border.
    auto set = [this](YControlType type, const LookSet& look, const LookSet& borders, bool layoutBorder)
    {
        TypeLook& entry = types_[size_t(type)];
        // The entry points at a look that is a member of the style and does not own it, so callers
        // must pass members and not temporaries.
        entry.look = &look;
        entry.borderX = borders.borderX;
        entry.borderY = borders.borderY;
        entry.contentOffsetX = borders.contentOffsetX;
        entry.contentOffsetY = borders.contentOffsetY;
        entry.invertClicked = borders.invertClicked;
        // Window and Menu pass false, which leaves their layout border entry as it was.
        if (layoutBorder)
            LayoutBorderEntry(type) = YSize{borders.defLayoutBorderX, borders.defLayoutBorderY};
    };
    auto setOwn = [&set](YControlType type, const LookSet& look, bool layoutBorder)
    { set(type, look, look, layoutBorder); };

    setOwn(YControlType::Window, windows_[WindowElementIndex].image, false);
    setOwn(YControlType::Panel, windows_[PanelElementIndex].image, true);
    for (YControlType type : {YControlType::Control, YControlType::ListBox, YControlType::TreeControl})
        setOwn(type, windows_[ControlElementIndex].image, true);
    setOwn(YControlType::Button, buttons_[0].image, true);
    setOwn(YControlType::CaptionButton, buttons_[1].image, true);
    // The table has one entry for the shared check box type, and the check box look, not the radio
    // button's, supplies its borders. The entry must be set before the mark column is added, since
    // setting it overwrites the borders.
    setOwn(YControlType::CheckBox, checks_[0].image, true);
    TypeLook& check = types_[size_t(YControlType::CheckBox)];
    // This is half the mark's width plus the space, rounded up: 13 and 2 at a scale of 1 give (13
    // + 2 + 1) / 2 = 8.
    const int32_t markColumn = (ScaleX(checks_[0].on.Normal().params.width) + ScaleX(checks_[0].contentSpace) + 1) / 2;
    // Border and offset grow by the same amount so that the room is taken on the left. With a
    // column of 8, borders inset both sides by 8 more, and the shift to the right then makes that
    // 16 on the left and 0 on the right.
    check.borderX += markColumn;
    check.contentOffsetX += markColumn;
    const std::pair<YControlType, const BarLook*> bars[] = {{YControlType::Tracker, &bars_[0]},
                                                            {YControlType::ProgressBar, &bars_[1]}};
    // With a value button the type's look is the button's, while the borders still come from the
    // bar's image. The dials below follow the same rule.
    for (const auto& [type, bar] : bars)
        set(type, bar->enableValueButton ? bar->valueButton : bar->image, bar->image, true);
    const std::pair<YControlType, const DialLook*> dials[] = {{YControlType::Rotator, &dials_[0]},
                                                              {YControlType::Knob, &dials_[1]}};
    for (const auto& [type, dial] : dials)
        set(type, dial->enableValueButton ? dial->valueButton : dial->image, dial->image, true);
    setOwn(YControlType::HScrollBar, scrollBars_[0].image, true);
    setOwn(YControlType::VScrollBar, scrollBars_[1].image, true);
    for (YControlType type : {YControlType::Edit, YControlType::Switcher})
        setOwn(type, windows_[EditElementIndex].image, true);
    set(YControlType::TabSet, itemBars_[0].selectedItem, itemBars_[0].image, true);
    set(YControlType::MenuBar, itemBars_[1].selectedItem, itemBars_[1].image, true);
    setOwn(YControlType::Menu, windows_[MenuElementIndex].image, false);
}
