/*
 * Joins the items through one buffered writer, which is flushed before the result is returned.
 */
#include "framework/core/YStringList.h"

#include "framework/core/BufferedStringWriter.h"

YString YStringList::Concatenate() const
{
    YString result;
    BufferedStringWriter writer(result);
    for (const YString& item : *this)
        writer.PutString(item);
    writer.Flush();
    return result;
}
