// The editor's main parameter panel over the product's plug-in behind the
// VST 3 adapter: a change made on it sends every value of the parameter's
// object to the host, an index the adapter keeps no object for only runs
// what every panel does, and a linked panel shows the change at once.
#include <gtest/gtest.h>

#include <string>

#include "effect/SolvimbraParameters.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YControlValue.h"
#include "plugin/editors/YPluginParametersExt.h"
#include "plugin/editors/YStandardEditorContents.h"
#include "tests/plugin/editors/ProductEditorHostTest.h"

namespace
{
constexpr uintptr_t kPanelHostWindow = 0x4c00002;

class MainParameterPanel : public ProductEditorHostTest
{
protected:
    void SetUp() override
    {
        ProductEditorHostTest::SetUp();
        CreatePlugin(512, 48000.0);
        OpenEditor(kPanelHostWindow);
        handler_.log.clear();
    }

    YPluginParameters& Panel() const { return *Editor().GetStandardContents()->GetParameterPanel(); }
    size_t PerformsOf(int32_t index) const
    {
        const std::string prefix = "perform " + std::to_string(index) + " ";
        size_t count = 0;
        for (const std::string& entry : handler_.log)
            count += entry.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }
};

TEST_F(MainParameterPanel, IsTheEditorsMainPanel)
{
    EXPECT_NE(dynamic_cast<YPluginParametersExt*>(&Panel()), nullptr);
    EXPECT_TRUE(Panel().GetIdentifier().Equals("MainPluginParameters"));
}

TEST_F(MainParameterPanel, AChangeOnThePanelSendsEveryValueOfItsObject)
{
    // The user's switch reaches the host once: the access writes it, and the
    // parameter's object then reports a value the host already has.
    auto* comb = dynamic_cast<YCheckBox*>(Panel().FindControl(SolvimbraParameter::CombEnabled));
    ASSERT_NE(comb, nullptr);
    comb->Toggle();
    EXPECT_EQ(PerformsOf(SolvimbraParameter::CombEnabled), 1u);

    handler_.log.clear();
    Panel().OnParameterChanged(SolvimbraParameter::Widening);
    EXPECT_EQ(PerformsOf(SolvimbraParameter::Widening), 1u);
}

TEST_F(MainParameterPanel, AnIndexWithoutAnObjectSendsNothingAndALinkedPanelShowsAChangeAtOnce)
{
    for (int32_t index : {-1, 100000})
        Panel().OnParameterChanged(index);
    EXPECT_TRUE(handler_.log.empty());

    // Linked to itself: the knob shows a silent change without waiting for
    // the GUI tick.
    Panel().SetLinkedPanel(&Panel());
    auto* knob = dynamic_cast<YControlValue*>(Panel().FindControl(SolvimbraParameter::Widening));
    ASSERT_NE(knob, nullptr);
    plugin_->SetParameter(SolvimbraParameter::Widening, false, 0.8125);
    EXPECT_NE(knob->GetValue()->GetNormalized(), 0.8125);
    Panel().OnParameterChanged(SolvimbraParameter::Widening);
    EXPECT_DOUBLE_EQ(knob->GetValue()->GetNormalized(), 0.8125);
    Panel().SetLinkedPanel(nullptr);
}
} // namespace
