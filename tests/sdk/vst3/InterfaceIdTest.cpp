/*
 * Pins the interface identifiers to their fixed byte values, since a host asks for an interface by
 * those sixteen bytes and a changed byte would make the request miss. Hex turns an identifier into
 * text, a table pairs identifiers with their expected text, and one loop compares the pairs. A
 * second test checks Matches against a raw copy of the bytes, the form in which an identifier
 * arrives through queryInterface.
 */
#include "sdk/vst3/EditController.h"
#include "sdk/vst3/Events.h"
#include "sdk/vst3/IAudioProcessor.h"
#include "sdk/vst3/IComponent.h"
#include "sdk/vst3/IConnectionPoint.h"
#include "sdk/vst3/IHostApplication.h"
#include "sdk/vst3/IPlugView.h"
#include "sdk/vst3/IPluginFactory.h"

#include <gtest/gtest.h>

#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// The identifier as 32 hexadecimal digits in byte order.
std::string Hex(const FUID& id)
{
    // The high half of a byte comes first, so 0xC0 gives "C" and then "0". The cast to unsigned
    // char keeps a byte of 0x80 or more from being widened as a negative number.
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (char byte : id.bytes)
    {
        text += digits[(static_cast<unsigned char>(byte) >> 4) & 15];
        text += digits[static_cast<unsigned char>(byte) & 15];
    }
    return text;
}

// Every identifier against its registry spelling with the dashes dropped: on
// Linux the bytes follow the spelling, each 32-bit word most significant
// byte first (Windows would swap the first three groups).
TEST(Vst3InterfaceIds, BytesFollowTheRegistrySpelling)
{
    const struct
    {
        const FUID& id;
        const char* spelling;
    } cases[] = {
        {FUnknown::iid, "0000000000000000C000000000000046"},
        {IPluginBase::iid, "22888DDB156E45AE8358B34808190625"},
        {IPluginFactory::iid, "7A4D811C52114A1FAED9D2EE0B43BF9F"},
        {IPluginFactory2::iid, "0007B650F24B4C0BA464EDB9F00B2ABB"},
        {IPluginFactory3::iid, "4555A2ABC1234E579B12291036878931"},
        {IBStream::iid, "C3BF6EA2309947529B6BF9901EE33E9B"},
        {IComponent::iid, "E831FF31F2D54301928EBBEE25697802"},
        {IAudioProcessor::iid, "42043F99B7DA453CA569E79D9AAEC33D"},
        {IEditController::iid, "DCD7BBE37742448DA874AACC979C759E"},
        {IEditController2::iid, "7F4EFE59F3204967AC27A3AEAFB63038"},
        {IComponentHandler::iid, "93A0BEA30BD045DB8E890B0CC1E46AC6"},
        {IComponentHandler2::iid, "F040B4B3A36045ECABCDC045B4D5A2CC"},
        {IMidiMapping::iid, "DF0FF9F749B74669B63AB7327ADBF5E5"},
        {IConnectionPoint::iid, "70A4156F6E6E4026989148BFAA60D8D1"},
        {IMessage::iid, "936F033BC6C047DBBB0882F813C1E613"},
        {IAttributeList::iid, "1E5F0AEBCC7F4533A254401138AD5EE4"},
        {IHostApplication::iid, "58E595CCDB2D49698B6AAF8C36A664E5"},
        {IParamValueQueue::iid, "01263A18ED074F6F98C9D3564686F9BA"},
        {IParameterChanges::iid, "A47796630BB64A56B44384A8466FEB9D"},
        {IEventList::iid, "3A2C4214346349FEB2C4F397B9695A44"},
        {IUnitInfo::iid, "3D4BD6B5913A4FD2A886E768A5EB92C1"},
        {IPlugView::iid, "5BC32507D06049EAA6151B522B755B29"},
        {IPlugFrame::iid, "367FAF01AFA946938D4DA2A0ED0882A3"},
        {Linux::IEventHandler::iid, "561E65C913A0496F813A2C35654D7983"},
        {Linux::ITimerHandler::iid, "10BDD94F41424774821FAD8FECA72CA9"},
        {Linux::IRunLoop::iid, "18C3536697764F1A9C5B83857A871389"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(c.id), c.spelling);
    // FromText takes the characters themselves as the bytes: "T" is 0x54 and "a" is 0x61, hence
    // the leading 5461.
    EXPECT_EQ(Hex(FUID::FromText("TarovineVbraVbra")), "5461726F76696E655662726156627261");
}

TEST(Vst3InterfaceIds, MatchesComparesAllSixteenBytes)
{
    char bytes[16];
    IComponent::iid.CopyTo(bytes);
    EXPECT_TRUE(IComponent::iid.Matches(bytes));
    // Flips the lowest bit of the last byte, here 02 to 03, so a comparison that stopped early
    // would still report a match.
    bytes[15] ^= 1;
    EXPECT_FALSE(IComponent::iid.Matches(bytes));
    // A null pointer counts as no match and must not be read.
    EXPECT_FALSE(IComponent::iid.Matches(nullptr));
}
} // namespace
