/*
 * Raises the short-read error as a translated exception with its own code.
 */
#include "framework/core/YStreamBase.h"

#include "framework/core/YException.h"

void ThrowStreamReadError()
{
    YThrowTranslated("Could not read required data from stream.", YExceptionCode::StreamData);
}
