/*
 * Checks the helpers that turn seconds into clock texts and vectors into plain data and back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/DataExtentions.h"

namespace {

TEST(DataExtentions, ClockTextsShowTwoDigitsPerUnit) {
    struct Row {
        double seconds;
        std::string full;
        std::string shortForm;
    };
    // Whole days drop out: 90061 is 86400 + 3600 + 60 + 1 and shows as 01:01:01. The short form
    // leaves out the hours, fractions are cut off, and -5.5 loses its sign.
    const std::vector<Row> rows{
        {0.0, "00:00:00", "00:00"},    {59.9, "00:00:59", "00:59"},    {61.0, "00:01:01", "01:01"},
        {3725.0, "01:02:05", "02:05"}, {90061.0, "01:01:01", "01:01"}, {-5.5, "00:00:05", "00:05"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seconds);

        EXPECT_EQ(DataExtentions::ToTime(row.seconds), row.full);
        EXPECT_EQ(DataExtentions::ToTimeShort(row.seconds), row.shortForm);
    }
}

TEST(DataExtentions, VectorsRoundTripThroughPlainData) {
    const engine::Vector3 vector(1.5f, -2.0f, 30.0f);

    const Vector3Data data = DataExtentions::ToVector3Data(vector);

    EXPECT_EQ(data, Vector3Data(1.5f, -2.0f, 30.0f));
    EXPECT_EQ(DataExtentions::ToVector3(data), vector);
}

}  // namespace
