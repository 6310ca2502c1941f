/*
 * Turns stored bytes, or their hexadecimal text, into a settings tree. The hex reader strips
 * blanks, decodes the digits and hands the bytes to the byte reader, so both end in the same
 * parse. Work is done on local objects inside YGuarded, and the caller's root is written only
 * after a named element has been parsed.
 */
#include "plugin/adapter/YSettingsDocument.h"

#include <climits>
#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/platform/YHexaStream.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"

bool ReadSettingsDocument(const void* bytes, size_t count, YXMLItem& root) noexcept
{
    // The stream takes its length as int32_t, so a larger count would be cut by the cast below.
    if (!bytes || count == 0 || count > size_t(INT32_MAX))
        return false;
    return YGuarded("ReadSettingsDocument", false,
                    [&]
                    {
                        YMemoryStream stream;
                        stream.Write(bytes, int32_t(count));
                        // Writing leaves the position at the end; without the rewind the load
                        // would start behind the data.
                        stream.Seek(0, YStream::kSeekFromStart);
                        YXMLItem parsed;
                        parsed.LoadCompressedOrPlain(stream);
                        // An element without a name counts as no document. This test comes before
                        // root is touched, so a failed parse leaves it as it was.
                        if (parsed.GetName().IsEmpty())
                            return false;
                        root.Assign(parsed);
                        root.SetName(parsed.GetName());
                        return true;
                    });
}

bool ReadHexSettingsDocument(const YString& hexText, YXMLItem& root) noexcept
{
    return YGuarded("ReadHexSettingsDocument", false,
                    [&]
                    {
                        const YCHARBuffer digits = hexText.AsPlainCHARBuffer(true);
                        const char* text = digits.Data();
                        if (!text)
                            return false;
                        std::string compact;
                        for (const char* c = text; *c; ++c)
                            if (!(*c == ' ' || *c == '\t' || *c == '\r' || *c == '\n'))
                                compact.push_back(*c);
                        // Two digits make one byte: "3C 3F" compacts to four digits and two bytes,
                        // while three digits are refused.
                        if (compact.size() % 2 != 0)
                            return false;
                        YMemoryStream source;
                        source.Write(compact.data(), int32_t(compact.size()));
                        source.Seek(0, YStream::kSeekFromStart);
                        YHexaStream hex(&source);
                        std::vector<uint8_t> bytes(compact.size() / 2);
                        // A short read means that not all the text could be decoded, so no partial
                        // document is passed on.
                        if (hex.Read(bytes.data(), int32_t(bytes.size())) != int32_t(bytes.size()))
                            return false;
                        return ReadSettingsDocument(bytes.data(), bytes.size(), root);
                    });
}
