/*
 * Loads named images from a style package and charges their pixels to the budget the caller passes
 * along. A block the package lacks is no error: a bitmap becomes one transparent pixel, a mask
 * becomes empty, and neither is charged.
 */
#include "gui/styles/YStyleBlocks.h"

#include "framework/core/YException.h"
#include "framework/module/YResourcePackage.h"
#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YBitmap.h"

namespace YStyleBlocks
{
void PixelBudget::Charge(int64_t pixels)
{
    // Added before the test, so a budget once exceeded keeps refusing.
    used_ += pixels;
    if (used_ > kPixels)
        YThrowTranslated("The style's images are larger than a style may use.");
}

void LoadBitmap(YResourcePackage& package, const YString& id, YBitmap& bitmap, PixelBudget& budget)
{
    if (!HasPackagedResource(package, id))
    {
        bitmap.SetSize(1, 1);
        bitmap.Fill(YColor(0, 0, 0, 0));
        return;
    }
    YResourceEntry& entry = GetPackagedResource(package, id);
    try
    {
        bitmap.LoadTGA(YOpenedResource(entry).Stream());
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException&)
    {
        // Opened anew because the TGA attempt may already have read part of the stream.
        bitmap.LoadJPEG(YOpenedResource(entry).Stream());
    }
    budget.Charge(int64_t(bitmap.GetWidth()) * bitmap.GetHeight());
}

void LoadMask(YResourcePackage& package, const YString& id, YAlphaMask& mask, PixelBudget& budget)
{
    if (!HasPackagedResource(package, id))
    {
        mask.Free();
        return;
    }
    try
    {
        mask.Load(YOpenedResource(GetPackagedResource(package, id)).Stream());
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException&)
    {
    }
    // Charged outside the try, so that an exceeded budget reaches the caller instead of being
    // swallowed like a failed load.
    budget.Charge(int64_t(mask.GetWidth()) * mask.GetHeight());
}
} // namespace YStyleBlocks
