// Data statistics over a shapefile's cursor: distinct values, counts, extremes, an exact mean and
// the population standard deviation, and the refusals.
#include "platform/gis/gis_data_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/gis/host_error.h"
#include "platform/gis/shapefile_feature_class.h"
#include "tests/platform/gis/gis_fixture.h"
#include "tests/support/temp_dir.h"

namespace fz::gis {
namespace {

using test::Cell;

class DataStatisticsTest : public ::testing::Test {
  protected:
    std::shared_ptr<ShapefileFeatureClass> table(const std::vector<Cell>& values,
                                                 OGRFieldType type = OFTReal) {
        std::vector<std::vector<Cell>> rows;
        for (const auto& v : values)
            rows.push_back({v});
        const std::string name = "t" + std::to_string(++m_tables);
        return ShapefileFeatureClass::open(test::writeShapefile(
            {dir.path().string(), name, wkbPolygon, {{"V", type, type == OFTReal ? 40 : 20, 15}}, rows, {}}));
    }
    host::DataStatistics::Results statistics(ShapefileFeatureClass& fc) {
        auto cursor = fc.search();
        GisDataStatistics stats;
        stats.setField("v");
        stats.setCursor(cursor.get());
        return stats.statistics();
    }
    test::TempDir dir;

  private:
    int m_tables = 0;
};

TEST_F(DataStatisticsTest, DistinctValuesAscendingThenResultsFromAFreshCursor) {
    auto fc = table({5.0, -2.5, 10.0, 5.0, Cell(), -0.0, 0.0});
    GisDataStatistics stats;
    stats.setField("V");
    auto first = fc->search();
    stats.setCursor(first.get());
    EXPECT_EQ(stats.uniqueValues(), (std::vector<host::FieldValue>{-2.5, 0.0, 5.0, 10.0}));
    EXPECT_EQ(stats.uniqueValueCount(), 4);
    auto second = fc->search();
    stats.setCursor(second.get());
    const auto r = stats.statistics();
    // That pass read the results only: the distinct values need a cursor of their own.
    EXPECT_EQ(test::errorNumberOf([&] { stats.uniqueValueCount(); }), hosterr::InvalidArgument);
    EXPECT_EQ(r.count, 6);
    EXPECT_EQ(r.minimum, -2.5);
    EXPECT_EQ(r.maximum, 10.0);
    EXPECT_DOUBLE_EQ(r.mean, 17.5 / 6);
    // Population standard deviation: divided by the number of values, not one less.
    double squares = 0;
    for (double v : {5.0, -2.5, 10.0, 5.0, 0.0, 0.0})
        squares += (v - 17.5 / 6) * (v - 17.5 / 6);
    EXPECT_DOUBLE_EQ(r.standardDeviation, std::sqrt(squares / 6));
}

TEST_F(DataStatisticsTest, DistinctValuesOverMoreRowsThanOneBatchAreSortedAndUnique) {
    std::vector<Cell> cells;
    cells.reserve(70000);
    for (int64_t i = 0; i < 70000; ++i)
        cells.emplace_back(std::in_place_type<double>, static_cast<double>(i * 7919 % 5003) - 2500);
    auto fc = table(cells);
    auto cursor = fc->search();
    GisDataStatistics stats;
    stats.setField("V");
    stats.setCursor(cursor.get());
    const auto values = stats.uniqueValues();
    ASSERT_EQ(values.size(), 5003u);
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(values[i], host::FieldValue(static_cast<double>(i) - 2500)) << i;
    EXPECT_EQ(stats.uniqueValueCount(), 5003);
}

TEST_F(DataStatisticsTest, MeanAndSpreadStayExactWhereANaiveSumLosesThem) {
    // The naive sum of these is 0; the true mean is 1/3.
    auto fc = table({1e16, 1.0, -1e16});
    EXPECT_EQ(statistics(*fc).mean, 1.0 / 3);
    // Large offset, small spread: a sum of squares would cancel away.
    auto offset = table({1e9 + 1, 1e9 + 2, 1e9 + 3, 1e9 + 4});
    const auto r = statistics(*offset);
    EXPECT_EQ(r.mean, 1e9 + 2.5);
    EXPECT_DOUBLE_EQ(r.standardDeviation, std::sqrt(1.25));
}

// Values near the largest double: a sum or a square of them would overflow, the figures do not.
TEST_F(DataStatisticsTest, HugeFiniteValuesGiveFiniteExactFigures) {
    struct Case {
        std::vector<std::string> cells;
        double mean, deviation;
    };
    const std::vector<Case> cases{
        {{"1.5E+308", "1.5E+308", "1.5E+308", "1.5E+308"}, 1.5e308, 0},
        {{"1E+200", "-1E+200", "1E+200", "-1E+200"}, 0, 1e200},
        {{"1.7E+308", "-1.7E+308"}, 0, 1.7e308},
        {{"1.5E+308", "0", "5E-324", "1.5E+308"}, 0.75e308, 0.75e308},
        {{"1E-300", "3E-300"}, 2e-300, 1e-300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells.front() + " " + c.cells.back());
        const std::string shp = test::writeShapefile({dir.path().string(),
                                                      "huge",
                                                      wkbPolygon,
                                                      {{"V", OFTReal, 24, 15}},
                                                      std::vector<std::vector<Cell>>(c.cells.size(), {0.0}),
                                                      {}});
        test::writeDbfCells(shp, "V", c.cells);
        const auto r = statistics(*ShapefileFeatureClass::open(shp));
        EXPECT_EQ(r.count, static_cast<int32_t>(c.cells.size()));
        EXPECT_DOUBLE_EQ(r.mean, c.mean);
        EXPECT_DOUBLE_EQ(r.standardDeviation, c.deviation);
    }
}

TEST_F(DataStatisticsTest, AgreesWithATwoPassComputationOnRandomValues) {
    std::mt19937_64 random(7);
    std::vector<Cell> cells;
    std::vector<double> values;
    for (int i = 0; i < 2000; ++i) {
        const double v = std::round(static_cast<double>(random() % 1000000) - 5e5) / 100;
        values.push_back(v);
        cells.push_back(v);
    }
    double sum = 0;
    for (double v : values)
        sum += v;
    const double mean = sum / 2000;
    double squares = 0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    const auto r = statistics(*table(cells));
    EXPECT_EQ(r.count, 2000);
    EXPECT_NEAR(r.mean, mean, 1e-9);
    EXPECT_NEAR(r.standardDeviation, std::sqrt(squares / 2000), 1e-9);
    EXPECT_EQ(r.minimum, *std::min_element(values.begin(), values.end()));
}

TEST_F(DataStatisticsTest, NoValuesGiveZerosAndTextsHaveNoStatistics) {
    auto empty = table({Cell(), Cell()});
    const auto r = statistics(*empty);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.mean, 0);
    EXPECT_EQ(r.standardDeviation, 0);

    auto texts = table({std::string("b"), std::string("a"), std::string("b")}, OFTString);
    GisDataStatistics stats;
    stats.setField("V");
    auto cursor = texts->search();
    stats.setCursor(cursor.get());
    EXPECT_EQ(stats.uniqueValues(), (std::vector<host::FieldValue>{std::string("a"), std::string("b")}));
    EXPECT_EQ(test::errorNumberOf([&] { stats.statistics(); }), hosterr::BadValue);

    stats.setField("ABSENT");
    auto again = texts->search();
    stats.setCursor(again.get());
    EXPECT_EQ(test::errorNumberOf([&] { stats.uniqueValueCount(); }), hosterr::NotFound);
    stats.setCursor(nullptr);
    EXPECT_EQ(test::errorNumberOf([&] { stats.statistics(); }), hosterr::InvalidArgument);
}

}  // namespace
}  // namespace fz::gis
