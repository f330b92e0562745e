/*
 * Checks that a slider reports only real changes and limits its value to the current bounds, even
 * when they move or are swapped.
 */
#include "engine/ui/slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

using ::testing::ElementsAre;

TEST(Slider, ValueStaysWithinTheBoundsAndChangesAreReportedOnce) {
    QuietWorld w;
    Slider& slider = w.createEntity("bar").add<Slider>();
    std::vector<float> seen;
    slider.onValueChanged.push_back([&](float v) { seen.push_back(v); });
    slider.setValue(0.25f);
    slider.setValue(0.25f);  // no change, no call
    slider.setValue(4.0f);
    slider.setValue(1.5f);  // kept at 1 again: no change
    slider.setValue(-1.0f);
    EXPECT_THAT(seen, ElementsAre(0.25f, 1.0f, 0.0f));
    EXPECT_EQ(slider.value(), 0.0f);

    slider.minValue = 10;
    slider.maxValue = 20;
    EXPECT_EQ(slider.value(), 10.0f) << "bounds that move keep the value inside";
    slider.setValue(15);
    EXPECT_EQ(slider.normalizedValue(), 0.5f);
    slider.maxValue = 12;
    EXPECT_EQ(slider.value(), 12.0f);
    // The range becomes 12 to 30. Getting 15 back, not 12, shows that reading under the lower
    // maximum limited the result but left the stored 15 alone.
    slider.minValue = 30;  // the wrong way round still bounds it
    EXPECT_EQ(slider.value(), 15.0f);
}

}  // namespace
}  // namespace iw::test
