/*
 * Checks how one equaliser band travels through the clipboard, a file and a raw payload. The band
 * is carried as an EqBand XML element; files are written compressed, and plain XML is read as
 * well. A load must either succeed with values held in range or throw YException and leave the
 * target band as it was. The fixture supplies a scratch folder and resets the clipboard backend
 * around the tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "framework/core/YException.h"
#include "framework/dsp/YEqualizerBandTransfer.h"
#include "framework/dsp/YEqualizerFilterTypes.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YClipboardBackend.h"
#include "framework/platform/YXMLItem.h"

namespace
{
namespace Transfer = YEqualizerBandTransfer;
using Band = YEqualizerBase::BandPoint;

Band TransferSampleBand()
{
    Band band;
    band.X = 2.75;
    band.Y = -7.5;
    band.Enabled = false;
    band.width = 0.3;
    band.type = YAudioFilters::LowPass;
    band.Order = 2;
    band.harmonics.Depth = 0.25;
    band.harmonics.flags[4] = false;
    band.R = false;
    return band;
}

// Width gets a looser tolerance because it is stored as a Q text with a limited number of digits.
// Of the harmonics, just Depth and the flags are compared, so a test about MaxCount or Semitones
// has to check those itself.
void ExpectSameBand(const Band& a, const Band& b)
{
    EXPECT_NEAR(a.X, b.X, 1e-12);
    EXPECT_NEAR(a.Y, b.Y, 1e-12);
    EXPECT_EQ(a.Enabled, b.Enabled);
    EXPECT_NEAR(a.width, b.width, 1e-6);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.Order, b.Order);
    EXPECT_NEAR(a.harmonics.Depth, b.harmonics.Depth, 1e-12);
    EXPECT_EQ(a.harmonics.flags, b.harmonics.flags);
    EXPECT_EQ(a.L, b.L);
    EXPECT_EQ(a.R, b.R);
}

class BandTransferTest : public ::testing::Test
{
protected:
    void SetUp() override { SetClipboardBackend(nullptr); }
    void TearDown() override
    {
        SetClipboardBackend(nullptr);
        std::filesystem::remove_all(folder_);
    }
    std::string Path(const char* name) const { return (folder_ / name).string(); }

    // The process id keeps test processes that run at the same time out of each other's files.
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() / ("eqband-" + std::to_string(::getpid()));
    // Must stay below folder_: members are initialised in declaration order, and this initialiser
    // creates the directory that folder_ names.
    bool made_ = std::filesystem::create_directories(folder_);
};

TEST_F(BandTransferTest, ClipboardRoundTripUnderTheEqBandKind)
{
    const Band source = TransferSampleBand();
    Transfer::CopyToClipboard(source);
    YXMLItem raw;
    PasteXMLFromClipboard("EqBand", raw);
    EXPECT_EQ(raw.GetName(), YString("EqBand"));
    Band target;
    Transfer::PasteFromClipboard(target);
    ExpectSameBand(target, source);
}

TEST_F(BandTransferTest, PasteOfAnotherKindChangesNothing)
{
    // The text looks like a band, but it goes onto the clipboard as plain text and not as an
    // EqBand entry, so the paste has to refuse it.
    CopyTextToClipboard("<EqBand X=\"2\"/>");
    Band target;
    const Band before = target;
    EXPECT_THROW(Transfer::PasteFromClipboard(target), YException);
    ExpectSameBand(target, before);
}

TEST_F(BandTransferTest, FileIsCompressedAndReadsBackAsDoesPlainXml)
{
    const Band source = TransferSampleBand();
    Transfer::SaveFile(source, Path("band.yeqb").c_str());
    FILE* file = std::fopen(Path("band.yeqb").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    const int first = std::fgetc(file);
    std::fclose(file);
    EXPECT_EQ(first, 0x78); // a zlib header
    Band target;
    Transfer::LoadFile(Path("band.yeqb").c_str(), target);
    ExpectSameBand(target, source);

    // Plain XML takes the same loading call. A q of 20 is the narrow end of the range and becomes
    // width 0, and the type name matches in lower case.
    file = std::fopen(Path("plain.yeqb").c_str(), "wb");
    std::fputs("<EqBand X=\"3\" Y=\"4\" q=\"20\" type=\"notch\"/>", file);
    std::fclose(file);
    Transfer::LoadFile(Path("plain.yeqb").c_str(), target);
    EXPECT_EQ(target.X, 3.0);
    EXPECT_EQ(target.type, YAudioFilters::Notch);
    EXPECT_EQ(target.width, 0.0);
}

TEST_F(BandTransferTest, HostileValuesAreClampedBeforeTheBandTakesThem)
{
    // The values overshoot at both ends: X, Order, MaxCount and Depth are too large, Y and
    // Semitones too small. MaxCount stops at 16, in step with the harmonic flags, which run from 0
    // to 15.
    const std::string payload =
        "<EqBand X=\"9\" Y=\"-90\" type=\"LowPass\" Order=\"100000\" Harmonics.MaxCount=\"5000\" "
        "Harmonics.Semitones=\"-3\" Harmonics.Depth=\"7\"/>";
    Band band;
    Transfer::LoadPayload(reinterpret_cast<const uint8_t*>(payload.data()), payload.size(), band);
    EXPECT_EQ(band.X, YEqualizerBase::kMaxX);
    EXPECT_EQ(band.Y, YEqualizerBase::kMinGain);
    EXPECT_EQ(band.Order, YEqualizerBase::kMaxOrder);
    EXPECT_EQ(band.harmonics.MaxCount, 16);
    EXPECT_EQ(band.harmonics.Semitones, 1.0);
    EXPECT_EQ(band.harmonics.Depth, 1.0);
}

TEST_F(BandTransferTest, DamagedOrOversizedPayloadsLeaveTheBandAlone)
{
    const Band source = TransferSampleBand();
    // The last payload is well-formed XML; it is the padding of kMaxPayloadBytes spaces, with the
    // tag around it, that takes it over the size limit.
    const std::string damaged[] = {
        "",
        "not xml",
        "<EqBand X=\"2\"" + std::string(Transfer::kMaxPayloadBytes, ' ') + "/>",
    };
    for (const std::string& payload : damaged)
    {
        Band band = source;
        EXPECT_THROW(Transfer::LoadPayload(reinterpret_cast<const uint8_t*>(payload.data()), payload.size(), band),
                     YException)
            << payload.substr(0, 40);
        ExpectSameBand(band, source);
    }
    Band band = source;
    EXPECT_THROW(Transfer::LoadFile(Path("missing.yeqb").c_str(), band), YException);
    ExpectSameBand(band, source);
}
} // namespace
