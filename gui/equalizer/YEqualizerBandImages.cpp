/*
 * Loads the equaliser's bitmaps from the module's resources into two sets that live as long as the
 * process. Both loaders go through LoadOrEmpty, which guarantees that a failed image is empty and
 * not half read. The point images keep a shared position and move past failures, while the type
 * images are checked for emptiness on each call.
 */
#include "gui/equalizer/YEqualizerBandImages.h"

#include <iterator>
#include <new>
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
// The stems are indexed by band type, so a new type without a stem must fail to compile.
static_assert(std::size(kTypeImageStems) == std::tuple_size_v<YEqualizerTypeImageSet>);

// Runs one image's load; a failure leaves the image empty and goes on, a
// standard allocation failure as "Out of memory.".
template <class Load>
void LoadOrEmpty(YBitmap& image, Load&& load)
{
    try
    {
        load();
    }
    catch (const std::bad_alloc&)
    {
        // Loading may have got part of the way; callers recognise a failed image by its being
        // empty.
        image = YBitmap();
        YThrowOutOfMemory();
    }
    catch (...)
    {
        image = YBitmap();
        throw;
    }
}
} // namespace

const YEqualizerBandImageSet& LoadBandPointImages(YControl& parent)
{
    static YEqualizerBandImageSet images;
    static size_t next = 0; // the first image not tried yet
    if (next == images.size())
        return images;
    YModule* module = GetModuleInstance();
    if (!module)
    {
        // Counts all images as tried, so later calls return the empty set at once, even if a
        // module exists by then.
        next = images.size();
        return images;
    }
    // Running out of memory goes on to the caller before the image counts
    // as tried, so the next call reads it again.
    for (; next < images.size(); ++next)
    {
        YBitmap& image = images[next];
        try
        {
            LoadOrEmpty(image,
                        [&]
                        {
                            const YString id =
                                YStringFormatter(YString("eqeqpoint{0}")).ArgInteger(int64_t(next + 1)).GetText();
                            // The temporary resource lives until the end of this statement, which
                            // keeps its stream open while LoadTGA reads.
                            image.LoadTGA(YOpenedResource(GetPackagedResource(module->GetResources(), id)).Stream());
                            image.Colorize(BandColors()[next], false, false);
                        });
        }
        catch (const YOutOfMemory&)
        {
            // Leaves before ++next, so this same image is first in line on the next call.
            throw;
        }
        catch (const YException& failure)
        {
            // The box doesn't block, and the loop goes on to the next image.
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
        // Already loaded, perhaps by an earlier call.
        if (!image.IsEmpty())
            continue;
        try
        {
            LoadOrEmpty(image,
                        [&]
                        {
                            YString id("eq");
                            id.Append(YString(kTypeImageStems[type]));
                            image.LoadTGA(YOpenedResource(GetPackagedResource(module->GetResources(), id)).Stream());
                        });
        }
        catch (const YOutOfMemory&)
        {
            throw;
        }
        catch (const YException&)
        {
        }
        catch (...)
        {
            // Reported rather than passed on, so one bad image doesn't stop the others.
            ReportSystemException("Load band image");
        }
    }
    return images;
}
