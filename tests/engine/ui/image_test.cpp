/*
 * Checks that an image's fill amount starts full and is limited to 0 to 1 whatever value is set.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

TEST(Image, FillAmountIsKeptWithinZeroAndOne) {
    QuietWorld w;
    Image& image = w.createEntity("cooldown").add<Image>();
    EXPECT_EQ(image.fillAmount(), 1.0f);
    // NaN compares false against both bounds, so an ordinary min and max clamp can pass it
    // through; it must end as 0, a value EXPECT_EQ can compare.
    const std::pair<float, float> cases[] = {{-0.5f, 0.0f},
                                             {0.0f, 0.0f},
                                             {0.3f, 0.3f},
                                             {1.0f, 1.0f},
                                             {7.0f, 1.0f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                             {std::numeric_limits<float>::infinity(), 1.0f}};
    for (auto [given, kept] : cases) {
        image.setFillAmount(given);
        EXPECT_EQ(image.fillAmount(), kept) << "given " << given;
    }
}

}  // namespace
}  // namespace iw::test
