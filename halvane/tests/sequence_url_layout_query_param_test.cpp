// The "layout" value of the sequence page address is read with the sequence layout text.

#include "halvane/datasets/sequence_url/dataset_sequence_structured_param_readers.h"
#include "printed_lines.h"

#include <gtest/gtest.h>

using namespace halvane;

TEST(SequenceLayoutQueryParam, ReadsTheLayoutValueAndFallsBackOnFaults)
{
    using sequence_param_readers::parseLayoutFromQueryParams;
    EXPECT_FALSE(parseLayoutFromQueryParams(DatasetSequenceQueryParams{}).has_value());
    const DatasetSequenceQueryParams good{{DatasetSequenceQueryParam::layout, "[w|4d]"}};
    EXPECT_TRUE(parseLayoutFromQueryParams(good).has_value());
    halvane_test::PrintedLines printed;
    const DatasetSequenceQueryParams bad{{DatasetSequenceQueryParam::layout, "w|4d"}};
    EXPECT_FALSE(parseLayoutFromQueryParams(bad).has_value());
    EXPECT_TRUE(printed.contains(QStringLiteral("Params must start with [: w|4d")));
}
