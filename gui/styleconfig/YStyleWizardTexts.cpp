/*
 * Supplies the style wizard's wording and its demonstration window as constant string literals,
 * with no logic of its own. The introduction and the tips are joined at compile time from
 * heading-and-text sections, the editor modes are an array picked by index, and the demonstration
 * is a GUI XML document held in one raw literal. The pointers stay valid for the whole run, so a
 * user needs no copy and must not free the text.
 */
#include "gui/styleconfig/YStyleWizardTexts.h"

namespace
{
// Joins adjacent literals, so both arguments must be string literals; a const char* variable will
// not compile. A text split over several quoted pieces still counts as one argument, but a comma
// outside the quotes would start a third.
#define Y_WIZARD_SECTION(heading, text) "<p fillalpha=10><l2>" heading "</l2></p><p>" text "</p>"
} // namespace

// The sections follow each other without commas or operators and form a single literal. The step
// numbers are typed into the headings, so inserting or moving a step means renumbering by hand.
const char* const YStyleWizardTexts::kIntroduction =
    "<l3>To maximize your user experience, this wizard will help you configure the user interface of "
    "TarovineStudios plugins.</l3>"
    "<p>It helps you choose the style, the size and the editing features that suit you best. You can run it "
    "again at any time later from any plugin.</p>" Y_WIZARD_SECTION(
        "Step 1 - Select the style you like the most",
        "The style you choose becomes the default for all plugins. A plugin may still choose another style "
        "when your screen is too small for it.")
        Y_WIZARD_SECTION("Step 2 - Change font sizes if needed", "Large displays may need larger fonts. A "
                                                                 "plugin may lower the font sizes to fit your "
                                                                 "screen.")
            Y_WIZARD_SECTION("Step 3 - Choose your favourite editor mode",
                             "Knobs, sliders or buttons: pick the controls that give you the fastest workflow.")
                Y_WIZARD_SECTION("Step 4 - Get some useful tips", "A few things that make the plugins easier to use.");

// Attributes such as icon=help stay unquoted in the markup, which spares escaped quotes in the C++
// literals.
const char* const YStyleWizardTexts::kTips = "<l3>Did you know...</l3>" Y_WIZARD_SECTION(
    "...that you can resize all windows by dragging the bottom/right corner?",
    "The edges work too, and the sizes are remembered for each project.")
    Y_WIZARD_SECTION("...that you can get information about any control using <img icon=help> buttons?",
                     "You can also press F1, Ctrl+F1 or Ctrl+H over a control. The help can be opened in "
                     "your web browser as well.")
        Y_WIZARD_SECTION("...that you can change the style and editor mode for each plugin individually?",
                         "Look into the settings of the plugin.")
            Y_WIZARD_SECTION("...you should try to use the right mouse button and control/shift/alt keys?",
                             "Many controls offer more with them.")
                Y_WIZARD_SECTION("...we have lots of video tutorials and other resources available online?",
                                 "Use the button with the <img icon=www> icon.");

// Indexed in the order sliders, knobs, buttons. The commas between the entries matter: without
// one, two descriptions would join, the array would still compile and its last pointer would be
// null. Knobs and buttons differ in their heading alone; sliders change by click or drag and have
// no double click for text edit.
const char* const YStyleWizardTexts::kEditorModes[3] = {
    "<center><l3>Sliders</l3><left><li><b>Change:</b> <cred>Click/drag</cred></li><li><b>Default value:</b> "
    "Right mouse button click</li><li><b>Fine tuning:</b> Hold ctrl, use mouse wheel, middle mouse button, arrow "
    "down/up keys</li><li><b>Text edit:</b> Hold shift and click</li><li><b>Minimum & maximum:</b> Home & end "
    "keys</li>",
    "<center><l3>Knobs</l3><left><li><b>Change:</b> <cred>Vertical drag</cred></li><li><b>Default value:</b> "
    "Right mouse button click</li><li><b>Fine tuning:</b> Hold ctrl, use mouse wheel, middle mouse button, arrow "
    "down/up keys</li><li><b>Text edit:</b> <cred>Double click</cred> or hold shift and click</li><li><b>Minimum "
    "& maximum:</b> Home & end keys</li>",
    "<center><l3>Buttons</l3><left><li><b>Change:</b> <cred>Vertical drag</cred></li><li><b>Default value:</b> "
    "Right mouse button click</li><li><b>Fine tuning:</b> Hold ctrl, use mouse wheel, middle mouse button, arrow "
    "down/up keys</li><li><b>Text edit:</b> <cred>Double click</cred> or hold shift and click</li><li><b>Minimum "
    "& maximum:</b> Home & end keys</li>",
};

// An XML declaration must be the very first characters of a document, so not even a line break may
// follow the opening parenthesis. Quotes need no escaping, but a closing parenthesis directly
// before a quote would end the literal early. The sliders, knobs and value buttons panels repeat
// volume 0.7, panorama -0.3 and percents 1; the knobs panel has no frequency.
const char* const YStyleWizardTexts::kDemonstration = R"(<?xml version="1.0" encoding="utf-8"?>
<window autosavestate="0" caption="Demonstration window" captiontype="Large">
  <top>
    <panel caption="Sliders" captiontype="small" collapsable="1">
      <grid columns="2">
        <label text="Volume"/><tracker><value type="volume" value="0.7"/></tracker>
        <label text="Panorama"/><tracker><value type="panorama" value="-0.3"/></tracker>
        <label text="Percents"/><tracker><value type="percents" value="1"/></tracker>
        <label text="Frequency"/><tracker><value type="frequency" min="10" max="100000" value="10000"/></tracker>
      </grid>
      <horizontal><button text="Ok"/><button text="Cancel"/></horizontal>
    </panel>
    <panel caption="Knobs" captiontype="small" collapsable="1">
      <top><knob label="Volume"><value type="volume" value="0.7"/></knob><knob label="Panorama"><value type="panorama" value="-0.3"/></knob></top>
      <top><rotator label="Percents"><value type="percents" value="1"/></rotator></top>
    </panel>
    <panel caption="Value buttons" captiontype="small" collapsable="1">
      <grid columns="2">
        <label text="Volume"/><valuebutton><value type="volume" value="0.7"/></valuebutton>
        <label text="Panorama"/><valuebutton><value type="panorama" value="-0.3"/></valuebutton>
        <label text="Percents"/><valuebutton><value type="percents" value="1"/></valuebutton>
        <label text="Frequency"/><valuebutton><value type="frequency" min="10" max="100000" value="10000"/></valuebutton>
      </grid>
      <horizontal><button text="Ok"/><button text="Cancel"/></horizontal>
    </panel>
  </top>
  <horizontal>
    <multilineedit minclientsizey="50" text="12034.124"/>
    <panel caption="Additional" captiontype="normal" collapsable="1" controltype="control">
      <top><tabset><items><item text="Tabset item 1"/><item text="Tabset item 2"/><item text="Tabset item 3"/></items></tabset></top>
      <grid columns="2">
        <checkbox text="Checkbox on" check="1"/><checkbox text="Radio button on" check="1" radiobutton="1"/>
        <checkbox text="Checkbox off" check="0"/><checkbox text="Radio button off" check="0" radiobutton="1"/>
      </grid>
      <grid columns="2"><label text="Edit"/><edit text="Some nonsense..."/></grid>
    </panel>
  </horizontal>
</window>
)";
