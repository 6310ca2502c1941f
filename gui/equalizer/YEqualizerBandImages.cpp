#include "gui/equalizer/YEqualizerBandImages.h"

#include <iterator>
#include <tuple>

#include "framework/core/YException.h"
#include "framework/core/YStringFormatter.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/module/YResourcePackage.h"
#include "gui/equalizer/YEqualizerBandColors.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"

namespace
{
// The resource name after "eq" of each band type's image.
constexpr const char* kTypeImageStems[] = {"peak",    "lowshelf", "highshelf", "lowpass", "highpass",
                                           "lowpass", "highpass", "bandpass",  "notch"};
static_assert(std::size(kTypeImageStems) == std::tuple_size_v<YEqualizerTypeImageSet>);
} // namespace

const YEqualizerBandImageSet& LoadBandPointImages(YControl& parent)
{
    static YEqualizerBandImageSet images;
    static bool loaded = false;
    if (loaded)
        return images;
    loaded = true; // a failed image is not tried again
    YModule* module = GetModuleInstance();
    if (!module)
        return images;
    for (int32_t n = 1; n <= YEqualizerBase::kBandCount; ++n)
    {
        YBitmap& image = images[size_t(n - 1)];
        try
        {
            const YString id = YStringFormatter(YString("eqeqpoint{0}")).ArgInteger(n).GetText();
            image.LoadTGA(YOpenedResource(GetPackagedResource(module->GetResources(), id)).Stream());
            image.Colorize(BandColors()[size_t(n - 1)], false, false);
        }
        catch (const YException& failure)
        {
            image = YBitmap();
            KeepUntilAnswered(ShowErrorBoxNoWait(YContent::FromText(failure.GetMessage()), &parent));
        }
    }
    return images;
}

const YEqualizerTypeImageSet& LoadBandTypeImages()
{
    static YEqualizerTypeImageSet images;
    YModule* module = GetModuleInstance();
    if (!module)
        return images;
    for (size_t type = 0; type < images.size(); ++type)
    {
        YBitmap& image = images[type];
        if (!image.IsEmpty())
            continue;
        try
        {
            YString id("eq");
            id.Append(YString(kTypeImageStems[type]));
            image.LoadTGA(YOpenedResource(GetPackagedResource(module->GetResources(), id)).Stream());
        }
        catch (const YException&)
        {
            image = YBitmap();
        }
        catch (...)
        {
            image = YBitmap();
            ReportSystemException("Load band image");
        }
    }
    return images;
}
