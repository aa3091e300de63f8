// Knob steps within the COM and NAV bands: exact wraps at both ends and the
// inner knob's carry into the megahertz, from single-precision offsets.
#include "radios/navcom_common/band_tuning.h"

#include <gtest/gtest.h>

namespace navcom {
namespace {

// One step of stepKhz, negative for down, from one frequency to the exact expected one. The name
// becomes the suffix of the test's name.
struct StepCase {
  const char* name;
  Band band;
  float from;  // MHz
  int32_t stepKhz;
  float to;
};

class BandStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(BandStepTest, StepsAndWrapsExactly) {
  const StepCase& c = GetParam();
  const float to = StepInBand(BandOffset(c.from, c.band), c.band, c.stepKhz);
  // Compared without a tolerance: the result must be the very float the literal gives, so rounding
  // error left over from the offset would fail here.
  EXPECT_EQ(to, c.to) << c.from << " + " << c.stepKhz << " kHz gave " << to;
}

// A wrap spans the band plus one finest step: 19.05 MHz for COM and 10 MHz for NAV. So 136.5 + 1 =
// 137.5 comes back as 118.45, and 117.95 + 0.05 = 118.0 as 108.0.
INSTANTIATE_TEST_SUITE_P(Bands, BandStepTest,
                         ::testing::Values(StepCase{"ComTopPlusFine", kComBand, 136.975f, 25, 117.95f},
                                           StepCase{"ComBottomMinusFine", kComBand, 117.95f, -25, 136.975f},
                                           StepCase{"ComTopMinusCoarseStaysInside", kComBand, 136.975f, -50,
                                                    136.925f},
                                           StepCase{"ComWholeUpWraps", kComBand, 136.5f, 1000, 118.45f},
                                           StepCase{"ComWholeDownWraps", kComBand, 118.0f, -1000, 136.05f},
                                           StepCase{"ComFineCarries", kComBand, 118.975f, 25, 119.0f},
                                           StepCase{"ComCoarseBorrows", kComBand, 119.0f, -50, 118.95f},
                                           StepCase{"NavWholeUpWraps", kNavBand, 117.95f, 1000, 108.95f},
                                           StepCase{"NavWholeDownWraps", kNavBand, 108.0f, -1000, 117.0f},
                                           StepCase{"NavTopPlusFraction", kNavBand, 117.95f, 50, 108.0f},
                                           StepCase{"NavBottomMinusFraction", kNavBand, 108.0f, -50, 117.95f},
                                           StepCase{"NavFractionCarries", kNavBand, 109.95f, 50, 110.0f}),
                         [](const auto& info) { return info.param.name; });

// The outer ring wraps by 9.95 MHz, not the 10 MHz of StepInBand, so the fraction shifts: 117.0 up
// gives 118.0 - 9.95 = 108.05. An offset of exactly 9.95 is kept, which is why 116.95 up reaches
// 117.95.
TEST(BandTest, TheOuterRingWrapsAt995AndKeeps995) {
  struct Case {
    float from;
    bool up;
    float to;
  };
  const Case cases[] = {{117.0f, true, 108.05f},  {117.95f, true, 109.0f},  {116.95f, true, 117.95f},
                        {108.0f, false, 116.95f}, {108.05f, false, 117.0f}, {110.3f, true, 111.3f}};
  for (const Case& c : cases) {
    EXPECT_EQ(StepOuterRing(BandOffset(c.from, kNavBand), kNavBand, c.up), c.to)
        << c.from << (c.up ? " up" : " down");
  }
  // From 0.0 the exact landing place is left open; it just has to lie in the band.
  EXPECT_TRUE(IsInBand(StepOuterRing(BandOffset(0.0f, kNavBand), kNavBand, false), kNavBand));
}

TEST(BandTest, AStepFromNothingTunedLandsInTheBand) {
  for (const Band band : {kComBand, kNavBand}) {
    // 0.0 lies 117.95 MHz below the COM band, so a single wrap of 19.05 MHz would not bring it
    // back. 250.0 tests the same from above.
    EXPECT_TRUE(IsInBand(StepInBand(BandOffset(0.0f, band), band, 50), band));
    EXPECT_TRUE(IsInBand(StepInBand(BandOffset(250.0f, band), band, -1000), band));
  }
}

// Both edges belong to the band, although 117.95 and 136.975 have no exact binary form. One 50 kHz
// step beyond the NAV top, 118.0, is already outside.
TEST(BandTest, InBandToTheKilohertz) {
  EXPECT_TRUE(IsInBand(108.0f, kNavBand));
  EXPECT_TRUE(IsInBand(117.95f, kNavBand));
  EXPECT_FALSE(IsInBand(118.0f, kNavBand));
  EXPECT_FALSE(IsInBand(0.0f, kNavBand));
  EXPECT_TRUE(IsInBand(136.975f, kComBand));
  EXPECT_FALSE(IsInBand(117.9f, kComBand));
}

}  // namespace
}  // namespace navcom
