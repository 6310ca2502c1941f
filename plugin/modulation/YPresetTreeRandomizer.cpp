/*
 * Mixes presets from the tree into a temporary item, hands it to load, then runs the final step
 * and returns the mix's result.
 */
#include "plugin/modulation/YPresetTreeRandomizer.h"

#include "framework/core/YException.h"
#include "framework/module/YPresetRandomizer.h"
#include "framework/platform/YXMLItem.h"

int32_t YPresetTreeRandomizer::Run(YXMLItem* tree) const
{
    YPresetRandomizer::Mix mix;
    if (tree)
    {
        YXMLItem result;
        mix = YPresetRandomizer::MixFromStore(*tree, attributeSuffix, result);
        if (mix.made && load)
        {
            try
            {
                load(result);
            }
            catch (const YOutOfMemory&)
            {
                // Caught ahead of YException, whose empty handler would swallow it.
                throw;
            }
            catch (const YException&)
            {
            }
        }
    }
    // Independent of mix.made and of a failed load.
    if (mix.postProcessing && postProcess)
        postProcess();
    return mix.Result();
}
