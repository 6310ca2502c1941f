#pragma once

#include <vector>

#include "gui/control/YControl.h"
#include "gui/meters/YMeters.h"
#include "gui/widgets/YPanel.h"

// The child of a control with the identifier; null when there is none.
inline YControl* FindMeterChild(YControl& parent, const char* identifier)
{
    for (int32_t i = 0; i < parent.GetChildCount(); ++i)
        if (parent.GetChild(i)->GetIdentifier() == YString(identifier))
            return parent.GetChild(i);
    return nullptr;
}

// A block whose shared values a test sets directly.
class TestMeterBlock : public YMeters
{
public:
    TestMeterBlock(double rate, int32_t samplesPerPixel)
    {
        sampleRate_ = rate;
        samplesPerPixel_ = samplesPerPixel;
    }
};

// A stereo block of constant samples.
struct StereoBlock
{
    StereoBlock(int32_t count, float left, float right) : left(size_t(count), left), right(size_t(count), right) {}

    const float* const* Channels()
    {
        pointers[0] = left.data();
        pointers[1] = right.data();
        return pointers;
    }
    int32_t Count() const { return int32_t(left.size()); }

    std::vector<float> left;
    std::vector<float> right;
    const float* pointers[2] = {};
};

// A block at 48 kHz with a panel in a host container, and a view attached
// to it under the two names.
template <class View>
struct AttachedViewFixture
{
    explicit AttachedViewFixture(const char* name = "L", const char* secondName = "L") : block(48000.0, 240)
    {
        block.CreatePanel(host, YSide::Left);
        view.CreateParts(name, secondName);
        view.AttachToMeters(block);
        block.FinishPanel();
        block.SetChannelsAndSampleRate(2, 48000.0);
    }
    ~AttachedViewFixture()
    {
        block.DestroyPanel();
        view.Detach();
    }

    YContainer host{nullptr, "Host"};
    TestMeterBlock block;
    View view;
};
