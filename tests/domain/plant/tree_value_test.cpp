// Tree value from crown diameter and trunk diameter.
#include "domain/plant/tree_value_helper.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

TEST(TreeValueTest, ValueFromTrunkDiameter)
{
    const struct { double bhd; double euro; } cases[] = {{10, 39.27}, {30, 353.43}, {0, 0}, {-5, 0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(TreeValueHelper::calcTreeValueFromBHD(c.bhd), c.euro) << c.bhd;
}

TEST(TreeValueTest, ValueFromCrownDiameter)
{
    const struct { std::optional<double> diameter; double euro; } cases[] = {
        {1, 1.01}, {5, 40.73}, {10, 200.59}, {0.5, 0.2}, {std::nullopt, 0}, {0, 0}, {-2, 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(TreeValueHelper::calcTreeValue(c.diameter), c.euro) << c.diameter.value_or(-99);
}
