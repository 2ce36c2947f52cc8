#include "kestrum_binary/half_float_utils.h"

#include "platform/console/console_print.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using kestrum::binary::HalfFloatUtils;

namespace {

// Captures debug-print lines for the life of the object.
class PrintCapture
{
public:
    PrintCapture()
    {
        m_previous =
            platform::setDebugPrintSink([this](const QString &line) { m_lines.append(line); });
    }
    ~PrintCapture() { platform::setDebugPrintSink(m_previous); }
    [[nodiscard]] const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
    platform::PrintSink m_previous;
};

} // namespace

TEST(HalfFloatUtils, EncodesByTruncation)
{
    struct Case
    {
        double value;
        std::uint16_t bits;
        bool message;
    } cases[] = {
        {1.0, 0x3C00, false},
        {65504, 0x7BFF, false},
        {-65504, 0xFBFF, false},
        {100000, 0x7BFF, true},
        {-100000, 0xFBFF, true},
        {std::numeric_limits<double>::infinity(), 0x7BFF, true},
        {-std::numeric_limits<double>::infinity(), 0xFBFF, true},
        {std::numeric_limits<double>::quiet_NaN(), 0x7BFF, false},
        {1.00146484375, 0x3C01, false},
        {1e-8, 0x0000, false},
        {-0.0, 0x8000, false},
        {std::ldexp(1.0, -24), 0x0001, false},
        {std::ldexp(1.0, -14), 0x0400, false},
        {-2.5, 0xC100, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        PrintCapture capture;
        EXPECT_EQ(HalfFloatUtils::toHalfFloat(c.value), c.bits);
        EXPECT_EQ(capture.lines(),
                  c.message ? QStringList{"toHalfFloat(): Value out of range."} : QStringList{});
    }
}

TEST(HalfFloatUtils, DecodesPatterns)
{
    EXPECT_EQ(HalfFloatUtils::fromHalfFloat(0x3C00), 1.0);
    EXPECT_EQ(HalfFloatUtils::fromHalfFloat(0x0001), std::ldexp(1.0, -24));
    EXPECT_EQ(HalfFloatUtils::fromHalfFloat(0x03FF), std::ldexp(1023.0, -24));
    EXPECT_EQ(HalfFloatUtils::fromHalfFloat(0x7BFF), 65504.0);
    EXPECT_EQ(HalfFloatUtils::fromHalfFloat(0xFBFF), -65504.0);
    const auto negativeZero = HalfFloatUtils::fromHalfFloat(0x8000);
    ASSERT_TRUE(negativeZero);
    EXPECT_TRUE(std::signbit(*negativeZero));
    EXPECT_FALSE(HalfFloatUtils::fromHalfFloat(0x7C00));
    EXPECT_FALSE(HalfFloatUtils::fromHalfFloat(0xFC00));
    EXPECT_FALSE(HalfFloatUtils::fromHalfFloat(0x7E00));
}

TEST(HalfFloatUtils, EveryFinitePatternRoundTrips)
{
    PrintCapture capture;
    for (std::uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
        const auto value = HalfFloatUtils::fromHalfFloat(static_cast<std::uint16_t>(bits));
        if ((bits & 0x7C00) == 0x7C00) {
            EXPECT_FALSE(value) << bits;
            continue;
        }
        ASSERT_TRUE(value) << bits;
        EXPECT_EQ(HalfFloatUtils::toHalfFloat(*value), bits) << bits;
    }
    EXPECT_TRUE(capture.lines().isEmpty());
}

TEST(HalfFloatUtils, BulkConversionsMatchSingleValues)
{
    std::vector<std::uint16_t> bits(0x10000);
    for (std::uint32_t i = 0; i < bits.size(); ++i)
        bits[i] = static_cast<std::uint16_t>(i);
    std::vector<float> floats(bits.size());
    HalfFloatUtils::fromHalfFloats(bits.data(), floats.data(), bits.size());
    std::vector<std::uint16_t> back(bits.size());
    HalfFloatUtils::toHalfFloats(floats.data(), back.data(), floats.size());
    for (std::uint32_t i = 0; i < bits.size(); ++i) {
        const auto single = HalfFloatUtils::fromHalfFloat(bits[i]);
        if (single) {
            EXPECT_EQ(static_cast<double>(floats[i]), *single) << i;
            EXPECT_EQ(back[i], bits[i]) << i;
        } else {
            // Infinities keep their sign; every other pattern with a full exponent is NaN.
            const bool infinity = (i & 0x3FF) == 0;
            EXPECT_EQ(std::isinf(floats[i]), infinity) << i;
            EXPECT_EQ(std::isnan(floats[i]), !infinity) << i;
            EXPECT_EQ(std::signbit(floats[i]), (i & 0x8000) != 0) << i;
        }
    }
}
