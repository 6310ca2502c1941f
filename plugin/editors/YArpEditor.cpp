/*
 * Builds the arpeggiator's window and keeps it and the arpeggiator in step. The grids' cells point
 * into byte arrays the window owns; an edit changes those bytes, then PublishMatrices copies them
 * into the arpeggiator under a settings change. In the other direction ReadMatrices copies them
 * back under a settings read, and Actualise derives the switches, active ranges and markers from
 * the arpeggiator's state. Actualise and MoveMarkers dereference all the grids, so neither may run
 * before BuildMatrices. A timer started at the end of construction polls for played steps and
 * moves the markers.
 */
#include "plugin/editors/YArpEditor.h"

#include <algorithm>
#include <cstring>

#include "framework/core/YStringFormatter.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/content/YTimer.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutOccupyBorder.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/graphs/editors/YEditorModeControlKind.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckGrid.h"
#include "gui/widgets/YControlValue.h"
#include "gui/widgets/YValueControlCreation.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/editors/YAdapterObjects.h"
#include "plugin/editors/YEditorWindowOpeners.h"
#include "plugin/editors/YModulationButtons.h"
#include "plugin/editors/YRecordParameterAccess.h"
#include "plugin/presets/YArpPresetManager.h"

namespace
{
// Indexed by matrix row, so the order is tied to the stored bytes and to kUpRow: twelve semitone
// rows (0 to 11), A to E (12 to 16) and Random (17) put "Up" at 18. Inserting or moving a name
// would label the wrong row.
const char* const kNoteRows[YArp::kNoteRows] = {"+12 semitones",
                                                "+11 semitones",
                                                "+10 semitones",
                                                "+9 semitones",
                                                "+8 semitones",
                                                "+7 semitones",
                                                "+6 semitones",
                                                "+5 semitones",
                                                "+4 semitones",
                                                "+3 semitones",
                                                "+2 semitones",
                                                "+1 semitone",
                                                "A",
                                                "B",
                                                "C",
                                                "D",
                                                "E",
                                                "Random",
                                                "Up",
                                                "Up by 2",
                                                "Down",
                                                "Down by 2",
                                                "Up/down",
                                                "Up/down 2",
                                                "All"};
// Shared by the velocity, length and probability matrices. Row 0 is the full value, which is why
// ClearMatrix falls back to row 0 for these three.
const int32_t kPercentRows[YArp::kStepRows] = {100, 75, 50, 25};
// How often the window looks for a step the arpeggiator played.
constexpr int32_t kStepWatchInterval = 50;
// The matrices' names, in the order of YArpEditor::Matrix.
const char* const kMatrixNames[YArpEditor::kMatrixCount] = {"sequencer", "octave", "velocity", "length", "probability"};

// Gives an empty text when there is no module instance to load from, so the window can still be
// built without its help pages.
YString Documentation(const char* key)
{
    YModule* module = GetModuleInstance();
    return module ? module->LoadDocumentation(key) : YString();
}

// The pattern is translated before the number goes in, so one translation of "Vel {0}%" serves all
// its rows.
YString Pattern(const char* pattern, int32_t value)
{
    return YStringFormatter(YTranslate(pattern)).ArgInteger(value).GetText();
}

YContent IconContent(const char* icon)
{
    YContent content;
    YContentData::ForChange(content).SetStdIcon(ParseStdIconName(icon));
    return content;
}
} // namespace

// Moves the markers when the arpeggiator played a step since the last look.
class YArpEditor::StepWatch final : public YTimer
{
public:
    // The timer runs from construction on, so the watch is created only after the grids it marks
    // exist.
    explicit StepWatch(YArpEditor& editor) : editor_(editor) { Start(kStepWatchInterval); }
    void OnTimer() override
    {
        // Only a difference counts, not its size: several steps played within one interval lead to
        // a single move, straight to the latest step.
        const int32_t seen = editor_.arp_.GetStepNotifications();
        if (seen == seen_)
            return;
        seen_ = seen;
        editor_.MoveMarkers();
    }

private:
    YArpEditor& editor_;
    // Differs from a counter that starts at zero, so the first tick already places the markers.
    int32_t seen_ = -1;
};

// The order matters: BuildMatrices must come before the watch and before Actualise, since both
// reach into the grids. Actualise comes last because it also refreshes the parameter controls
// attached in BuildParameters.
YArpEditor::YArpEditor(YArp& arp, YAudioEffectPluginToAudioPluginAdapter& adapter)
    : YWindow(nullptr, "Arp_Editor", YTranslate("Arpeggiator"), 1), adapter_(adapter), arp_(arp)
{
    SetHelp(Documentation("F_Arp"));
    BuildPresetsBar();
    BuildCaptionButtons();
    BuildParameters();
    BuildMatrices();
    stepWatch_ = std::make_unique<StepWatch>(*this);
    Actualise();
}

YArpEditor::~YArpEditor()
{
    // The grids are declared after the watch and so would be destroyed before it. Stopping the
    // timer here keeps a tick from reaching grids that are already gone.
    stepWatch_.reset();
}

void YArpEditor::BuildPresetsBar()
{
    // An arpeggiator made without the presets subsystem has none.
    YArpPresetManager* manager = ArpPresetsOf(adapter_);
    // Without a manager the window simply has no presets bar and no load handler; the rest of it
    // works the same.
    if (!manager)
        return;
    {
        // The bar shows the current preset's name, which a state load on the
        // host's thread resets under the editor lock.
        YSettingsRead read(&adapter_);
        manager->AddCaptionButtons(*this);
    }
    // Loading a preset changes the arpeggiator behind the window's copy. The handler pulls the new
    // state in, otherwise the next grid edit would publish the old matrices over the preset.
    manager->GetPresets().GetSettingsLoadedEvent().AddHandler(this, &YArpEditor::OnPresetLoaded);
}

void YArpEditor::BuildCaptionButtons()
{
    // Each entry ties a button to one of the window's state bytes by address. The handlers take no
    // value from the event; they read that byte, which holds the button's new state by then.
    const struct
    {
        const char* identifier;
        const char* text;
        const char* icon;
        uint8_t* state;
        void (YArpEditor::*handler)(const YOnItemParams<YCaptionButton*>&);
        const char* help;
    } buttons[] = {
        {"Enable", "Enable", "enable", &enabledState_, &YArpEditor::OnEnableClick,
         "<name><img icon=enable> button</name> switches the arpeggiator on or off."},
        {"Monophonic", "Monophonic", nullptr, &monophonicState_, &YArpEditor::OnMonophonicClick,
         "<name>Monophonic button</name> enables or disables the monophonic mode."},
        {"IgnoreVelocity", "Ignore velocity", nullptr, &ignoreVelocityState_, &YArpEditor::OnIgnoreVelocityClick,
         "<name>Ignore velocity button</name> lets the arpeggiator ignore the velocity of the notes you play."},
    };
    for (const auto& entry : buttons)
    {
        // An entry without an icon passes -1 as the icon and is shown by its caption.
        auto button = std::make_unique<YCaptionButton>(
            entry.identifier, entry.icon ? ParseStdIconName(entry.icon) : YStdIcon(-1), true, entry.state);
        button->caption = YTranslate(entry.text);
        button->toolTip = YTranslate(entry.help);
        button->clickEvent.AddHandler(this, entry.handler);
        AddCaptionButton(std::move(button));
    }
}

void YArpEditor::BuildParameters()
{
    auto& panel = parameters_.Make(*this, "Parameters");
    MakeLayout<YLayoutTop>().Add(panel);
    panel.MakeLayout<YLayoutGrid>(6, 0);
    const auto kind = EditorModeControlKind();
    // The records are held by pointer so that the loop can both bind a control to its record and
    // recognise the Steps record by address.
    const struct
    {
        YPluginParameterInfo* record;
        const char* label;
        const char* help;
    } parameters[] = {
        {&arp_.steps, "Steps", "<name>Step count</name> controls the number of steps in the arpeggiator sequencer."},
        {&arp_.rate, "Rate", "<name>Rate</name> defines the sequencer speed."},
        {&arp_.octaves, "Octaves", "<name>Octaves</name> controls how many octaves the arpeggiator can produce."},
        {&arp_.noteLength, "Note length", "<name>Note length</name> controls the length of each note."},
        {&arp_.shuffle, "Shuffle",
         "<name>Shuffle</name> modifies the timing so that the arpeggiator stops producing straight notes."},
        {&arp_.sequenceLength, "Sequencer length",
         "<name>Sequencer length</name> controls the maximum sequence length."},
    };
    for (const auto& entry : parameters)
    {
        // The control is created with an empty binding; its link to the parameter is made below,
        // through attachments_.
        YControl* control = CreateValueControlWithLabel(panel, kind, YContent::FromText(YTranslate(entry.label)),
                                                        entry.record->id, YValueBinding());
        // A control that is no YControlValue stays in the panel but gets no help and no
        // attachment, and it is left out of controls_, so later controls move up one index there.
        auto* value = dynamic_cast<YControlValue*>(control);
        if (!value)
            continue;
        value->SetHelp(YTranslate(entry.help));
        attachments_.Add(*value, MakeRecordAccess(&adapter_, *entry.record));
        // Only the step count changes what the grids show, so it alone gets a handler. The handler
        // runs Actualise, which needs grids that are not built yet at this point, so it is
        // connected after the attachment is made.
        if (entry.record == &arp_.steps)
            value->GetChangeEvent().AddHandler(this, &YArpEditor::OnStepsChanged);
        controls_.push_back(value);
    }
}

// Builds one grid over the window's copy of a matrix, together with its labels and its two
// buttons. The grid edits the bytes in place, so the arrays must neither move nor die while it
// exists.
YCheckGrid& YArpEditor::AddGrid(YControl& parent, Matrix matrix, const char* identifier)
{
    const int32_t rows = RowCount(matrix);
    const bool small = matrix != Matrix::Note;
    auto& grid = grids_[size_t(matrix)].Make(parent, identifier, YArp::kSteps, rows, small);
    uint8_t* bytes = ShownBytes(matrix);
    // The bytes lie row by row, with kSteps bytes to a row. With 32 steps, step 3 of row 18 is
    // byte 18 * 32 + 3 = 579. ClearMatrix relies on the same layout to fill a row as one run.
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t step = 0; step < YArp::kSteps; ++step)
            grid.Cell(step, row) = bytes + row * YArp::kSteps + step;
    for (int32_t row = 0; row < rows; ++row)
    {
        switch (matrix)
        {
        case Matrix::Note:
            grid.RowLabels()[size_t(row)] = YTranslate(kNoteRows[row]);
            break;
        case Matrix::Octave:
            // +2, +1 and +0, then the offsets with their minus sign.
            if (row < 3)
                grid.RowLabels()[size_t(row)] = Pattern("+{0} oct", 2 - row);
            else
            {
                // The number brings its own minus sign: row 3 gives 2 - 3 = -1 and so "-1 oct".
                YString label = YString::FromInteger(2 - row);
                label.AppendText(" oct");
                grid.RowLabels()[size_t(row)] = label;
            }
            break;
        case Matrix::Velocity:
            grid.RowLabels()[size_t(row)] = Pattern("Vel {0}%", kPercentRows[row]);
            break;
        case Matrix::Length:
            grid.RowLabels()[size_t(row)] = Pattern("Length {0}%", kPercentRows[row]);
            break;
        case Matrix::Probability:
            grid.RowLabels()[size_t(row)] = Pattern("Prob {0}%", kPercentRows[row]);
            break;
        }
    }
    // The step numbers, counted from 1, stand on the note matrix alone; the small grids are lined
    // up with it.
    if (!small)
        for (int32_t step = 0; step < YArp::kSteps; ++step)
            grid.ColumnLabels()[size_t(step)] = YString::FromInteger(step + 1);
    // A step has one octave, velocity, length and probability, so the small grids keep one cell a
    // column for good. For the note matrix this depends on Monophonic, and Actualise switches it.
    if (small)
        grid.Options() |= YCheckGrid::kOnePerColumn;
    grid.GetChangeEvent().AddHandler(this, &YArpEditor::OnGridChanged);

    auto& buttons = grid.Make<YContainer>("Buttons");
    grid.MakeLayout<YLayoutLeft>().Add(buttons);
    auto& column = buttons.MakeLayout<YLayoutLeft>();
    YButton* made[2] = {};
    // The loop variable doubles as the flag: 0 makes Randomize and 1 makes Clear, and made[] is
    // filled in that order for the two button arrays.
    for (int32_t clear = 0; clear < 2; ++clear)
    {
        auto& button =
            buttons.Make<YButton>(clear ? "Clear" : "Randomize", IconContent(clear ? "delete" : "randomize"));
        YString help(clear ? "<name><img icon=delete> Clear button</name> sets the {0} matrix to defaults."
                           : "<name><img icon=randomize> Randomize button</name> generates a random {0} matrix.");
        button.SetHelp(YStringFormatter(YTranslate(help)).ArgText(kMatrixNames[int32_t(matrix)]).GetText());
        // The lambda outlives this loop, so it captures the matrix and the flag by value.
        button.GetPressEvent().AddHandler(this,
                                          [this, matrix, clear](const YOnClickParams&)
                                          {
                                              if (clear)
                                                  ClearMatrix(matrix);
                                              else
                                                  RandomizeMatrix(matrix);
                                          });
        column.Add(button);
        made[clear] = &button;
    }
    randomizeButtons_[size_t(matrix)] = made[0];
    clearButtons_[size_t(matrix)] = made[1];
    return grid;
}

void YArpEditor::BuildMatrices()
{
    // Fills the copy before the grids are laid over it, so they start with the arpeggiator's cells
    // and not with zeros.
    ReadMatrices();
    YCheckGrid& main = AddGrid(*this, Matrix::Note, "Matrix");
    main.SetHelp(Documentation("F_ArpMatrix"));
    SetClientControl(&main);
    const struct
    {
        Matrix matrix;
        const char* identifier;
        const char* help;
    } small[] = {
        {Matrix::Probability, "ProbabilityMatrix", "F_ArpProbabilityMatrix"},
        {Matrix::Length, "LengthMatrix", "F_ArpLengthMatrix"},
        {Matrix::Octave, "OctaveMatrix", "F_ArpOctaveMatrix"},
        {Matrix::Velocity, "VelocityMatrix", "F_ArpVelocityMatrix"},
    };
    for (const auto& entry : small)
    {
        // The small grids are children of the note matrix, which therefore has to be made first
        // and destroyed last.
        YCheckGrid& grid = AddGrid(main, entry.matrix, entry.identifier);
        grid.SetHelp(Documentation(entry.help));
        main.MakeLayout<YLayoutBottom>().Add(grid);
        main.MakeLayout<YLayoutOccupyBorder>(0, 0, 0, 10);
    }
    // The ring lines the steps of all five grids up.
    GetGrid(Matrix::Note).LinkedGrid() = &GetGrid(Matrix::Octave);
    GetGrid(Matrix::Octave).LinkedGrid() = &GetGrid(Matrix::Velocity);
    GetGrid(Matrix::Velocity).LinkedGrid() = &GetGrid(Matrix::Length);
    GetGrid(Matrix::Length).LinkedGrid() = &GetGrid(Matrix::Probability);
    // Closes the ring, so that following the links from any one grid reaches the other four.
    GetGrid(Matrix::Probability).LinkedGrid() = &GetGrid(Matrix::Note);
}

// Together with YArp::kSteps this gives the byte count of each copy and fill, so it must agree
// with the array sizes in both the window and the arpeggiator.
int32_t YArpEditor::RowCount(Matrix matrix) noexcept
{
    switch (matrix)
    {
    case Matrix::Note:
        return YArp::kNoteRows;
    case Matrix::Octave:
        return YArp::kOctaveRows;
    default:
        return YArp::kStepRows;
    }
}

// Points at the live matrices that blocks read, so callers hold a settings read or a settings
// change for as long as they use the pointer.
uint8_t* YArpEditor::ArpBytes(Matrix matrix) const noexcept
{
    switch (matrix)
    {
    case Matrix::Note:
        return arp_.noteMatrix.data();
    case Matrix::Octave:
        return arp_.octaveMatrix.data();
    case Matrix::Velocity:
        return arp_.velocityMatrix.data();
    case Matrix::Length:
        return arp_.lengthMatrix.data();
    case Matrix::Probability:
        return arp_.probabilityMatrix.data();
    }
    return nullptr;
}

// Must pair each matrix with the same one as ArpBytes, because the copies in both directions match
// them up by the enum value alone.
uint8_t* YArpEditor::ShownBytes(Matrix matrix) noexcept
{
    switch (matrix)
    {
    case Matrix::Note:
        return notes_.data();
    case Matrix::Octave:
        return octaves_.data();
    case Matrix::Velocity:
        return velocities_.data();
    case Matrix::Length:
        return lengths_.data();
    case Matrix::Probability:
        return probabilities_.data();
    }
    return nullptr;
}

// Copies all five matrices, whichever one was edited. The window's copy therefore has to be
// current before an edit, or a stale matrix would overwrite newer data in the arpeggiator.
void YArpEditor::PublishMatrices()
{
    YSettingsChange access(&adapter_);
    for (int32_t m = 0; m < kMatrixCount; ++m)
        std::memcpy(ArpBytes(Matrix(m)), ShownBytes(Matrix(m)), size_t(RowCount(Matrix(m)) * YArp::kSteps));
}

// Replaces the whole copy, including any edit not yet published. None is lost because grid edits
// and ClearMatrix publish at once.
void YArpEditor::ReadMatrices()
{
    YSettingsRead access(&adapter_);
    for (int32_t m = 0; m < kMatrixCount; ++m)
        std::memcpy(ShownBytes(Matrix(m)), ArpBytes(Matrix(m)), size_t(RowCount(Matrix(m)) * YArp::kSteps));
}

void YArpEditor::Actualise()
{
    ReadMatrices();
    enabledState_ = arp_.enabled.GetBoolValue() ? 1 : 0;
    monophonicState_ = arp_.monophonic ? 1 : 0;
    ignoreVelocityState_ = arp_.ignoreVelocity ? 1 : 0;
    // Clamped to the grids' width and to at least one step, so the active range is never empty and
    // MoveMarkers can divide by the count.
    const int32_t steps = std::clamp(arp_.steps.GetEffectiveInt(), 1, YArp::kSteps);
    YCheckGrid& main = GetGrid(Matrix::Note);
    if (monophonicState_)
        main.Options() |= YCheckGrid::kOnePerColumn;
    else
        main.Options() &= uint8_t(~YCheckGrid::kOnePerColumn);
    for (const YChild<YCheckGrid>& grid : grids_)
    {
        YCheckGrid::Range& range = grid->ActiveRange();
        range.firstColumn = 0;
        range.firstRow = 0;
        // The range includes its last column: 16 steps make columns 0 to 15 active.
        range.lastColumn = steps - 1;
        range.lastRow = grid->GetRowCount() - 1;
    }
    MoveMarkers();
    attachments_.RefreshAll();
}

void YArpEditor::MoveMarkers()
{
    const int32_t steps = std::clamp(arp_.steps.GetEffectiveInt(), 1, YArp::kSteps);
    // The step index is taken as the step due next, so the marker goes one before it, wrapping
    // round. With 16 steps, index 5 gives (5 + 15) % 16 = 4 and index 0 gives 15. An index left
    // over from a longer sequence is folded back by the remainder: 20 with 8 steps gives 27 % 8 =
    // 3. The clamp catches a negative remainder.
    const int32_t played = std::clamp((arp_.GetStepIndex() + steps - 1) % steps, 0, steps - 1);
    for (const YChild<YCheckGrid>& grid : grids_)
    {
        // Replaces the whole list, so the previous marker disappears with the same call.
        grid->HighlightedColumns().assign(1, played);
        grid->Invalidate();
    }
}

// Works on the arpeggiator's own matrix and then reads the result back, the reverse of
// ClearMatrix.
void YArpEditor::RandomizeMatrix(Matrix matrix)
{
    {
        // The inner block ends the change before ReadMatrices takes its own access.
        YSettingsChange access(&adapter_);
        switch (matrix)
        {
        case Matrix::Note:
            arp_.RandomizeArpNoteMatrix();
            break;
        case Matrix::Octave:
            arp_.RandomizeArpOctaveMatrix();
            break;
        default:
            // Velocity, length and probability have the same shape, so one function serves them
            // and is told which bytes to fill.
            arp_.RandomizeArpStepMatrix(ArpBytes(matrix));
            break;
        }
    }
    // Without this the grids would go on showing the old cells, and the next edit would publish
    // them over the random ones.
    ReadMatrices();
    Update();
}

void YArpEditor::ClearMatrix(Matrix matrix)
{
    // The default is one set row across all steps: "Up" for notes, no shift for octaves, 100% for
    // the rest.
    const int32_t row = matrix == Matrix::Note ? kUpRow : matrix == Matrix::Octave ? kNoOctaveRow : 0;
    uint8_t* bytes = ShownBytes(matrix);
    std::fill(bytes, bytes + RowCount(matrix) * YArp::kSteps, uint8_t(0));
    // With 32 steps, the octave matrix's row 2 covers bytes 64 to 95.
    std::fill(bytes + row * YArp::kSteps, bytes + (row + 1) * YArp::kSteps, uint8_t(1));
    // Writing the bytes directly does not go through the grid's change event, so the result is
    // published here.
    PublishMatrices();
    Update();
}

void YArpEditor::SetEnabled(bool on)
{
    // A click has set this byte already; for other callers this brings the caption button into
    // line.
    enabledState_ = on ? 1 : 0;
    {
        YSettingsChange access(&adapter_);
        arp_.enabled.SetBoolValue(enabledState_);
        // Written in the same change as the parameter, so a reader under the lock finds the two in
        // agreement.
        arp_.enabledCopy = on;
    }
    // The arpeggiator's button among the modulation buttons is redrawn too, once the change is
    // over. Either pointer may be null, and then there is nothing to redraw.
    if (YModulationButtons* buttons = GetModulationButtons(adapter_))
        if (YButton* button = buttons->GetArpButton())
            button->Update();
}

void YArpEditor::SetMonophonic(bool on)
{
    monophonicState_ = on ? 1 : 0;
    {
        YSettingsChange access(&adapter_);
        arp_.monophonic = on;
    }
    // Comes after the change, because it reads the flag back from the arpeggiator to set or lift
    // the note matrix's limit of one cell a column.
    Actualise();
    Update();
}

void YArpEditor::OnPresetLoaded(const YOnItemParams<YArpPresetManager*>& /*params*/)
{
    Actualise();
    Update();
}

void YArpEditor::OnGridChanged(const YOnNotifyParams& /*params*/)
{
    // The grid has already written the edited cell into the window's copy, so passing the copy on
    // is all that is left.
    PublishMatrices();
}

void YArpEditor::OnStepsChanged(const YOnNotifyParams& /*params*/)
{
    // A new step count moves the end of the active ranges and can change which column is marked.
    Actualise();
    Update();
}

void YArpEditor::OnEnableClick(const YOnItemParams<YCaptionButton*>& /*params*/)
{
    SetEnabled(enabledState_ != 0);
}

void YArpEditor::OnMonophonicClick(const YOnItemParams<YCaptionButton*>& /*params*/)
{
    SetMonophonic(monophonicState_ != 0);
}

void YArpEditor::OnIgnoreVelocityClick(const YOnItemParams<YCaptionButton*>& /*params*/)
{
    // No grid depends on this switch, so storing the flag is enough and nothing is shown anew.
    YSettingsChange access(&adapter_);
    arp_.ignoreVelocity = ignoreVelocityState_ != 0;
}
