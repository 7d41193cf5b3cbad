// A search's numeric cells combined block by block on threads (CombiningCursor) against the same
// combination row by row over nextNumbers: the same values bit for bit, and the same first refusal
// in row order, the cursor standing on its row.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/gis/shapefile_feature_class.h"
#include "tests/platform/gis/gis_fixture.h"
#include "tests/support/temp_dir.h"

namespace fz::gis {
namespace {

// Refuses a number above limit; a missing number leaves the row without a value, NaN included.
class Weighed final : public host::RowCombination {
  public:
    explicit Weighed(double limit) : m_limit(limit) {}
    bool combine(std::size_t, std::span<std::optional<double>> numbers, std::optional<double>& value,
                 std::size_t& refused) const override {
        double result = 0;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (numbers[i] && (*numbers[i] > m_limit || std::isnan(*numbers[i]))) {
                refused = i;
                return false;
            }
            if (!numbers[i]) {
                value.reset();
                return true;
            }
            result += *numbers[i] * static_cast<double>(i + 1) / 3;
        }
        value = result;
        return true;
    }

  private:
    double m_limit;
};

// Raises, as a combination short of memory would, on the row that holds 4.
class Raising final : public host::RowCombination {
  public:
    bool combine(std::size_t, std::span<std::optional<double>> numbers, std::optional<double>& value,
                 std::size_t&) const override {
        if (numbers[1] == 4.0)
            throw std::runtime_error("no room");
        value = numbers[0];
        return true;
    }
};

// What a pass ended with: its values, and for a refusal the field, the feature and its number.
struct Ending {
    std::vector<std::optional<double>> values;
    std::optional<std::size_t> refused;
    host::FieldValue id, number;
};

bool sameValues(const std::vector<std::optional<double>>& a, const std::vector<std::optional<double>>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].has_value() != b[i].has_value() ||
            (a[i] && std::bit_cast<uint64_t>(*a[i]) != std::bit_cast<uint64_t>(*b[i])))
            return false;
    }
    return true;
}

// Short records, so that a block holds rows enough for the threads; degrees with missing cells and
// deleted records, and numbers above 1 that the combinations below refuse or take.
class CombiningCursorTest : public ::testing::Test {
  protected:
    static constexpr int kRows = 60'000;
    static constexpr int64_t kAbove2 = 12'000, kAbove3 = 15'000, kAbove4 = 40'000, kAbove5 = kRows - 2;

    void SetUp() override {
        std::mt19937_64 random(20270103);
        std::uniform_real_distribution<double> degree(0, 1);
        std::vector<std::vector<test::Cell>> rows;
        for (int64_t i = 0; i < kRows; ++i) {
            const double a = degree(random), b = degree(random);
            rows.push_back(
                {i % 13 == 0 ? test::Cell() : test::Cell(a), i % 17 == 0 ? test::Cell() : test::Cell(b)});
        }
        rows[kAbove2][0] = 2.0;
        rows[kAbove3][0] = 3.0;
        rows[kAbove4][1] = 4.0;
        rows[kAbove5][1] = 5.0;
        const std::string shp = test::writeShapefile(
            {dir.path(), "t", wkbPoint, {{"A", OFTReal, 24, 15}, {"B", OFTReal, 24, 15}}, rows, {}});
        test::deleteFeatures(shp, {0, 5, 21'000, 21'001, kAbove4 - 1, kRows - 1});
        // A cell the quick reader leaves to the reader of every form.
        test::writeDbfCells(shp, "A", {"", "", "  +0.5", "1.5e-1"});
        featureClass = ShapefileFeatureClass::open(shp);
    }

    // The pass of a search from the row after the before-th, block by block or row by row.
    Ending combined(bool byBlocks, double limit, int before) {
        std::unique_ptr<host::Cursor> cursor = featureClass->search();
        const std::vector<int32_t> fields{cursor->findField("A"), cursor->findField("B")};
        for (int i = 0; i < before; ++i)
            EXPECT_TRUE(cursor->next());
        const Weighed combination(limit);
        Ending ending;
        if (byBlocks) {
            auto& combining = dynamic_cast<host::CombiningCursor&>(*cursor);
            EXPECT_TRUE(combining.combinesFrom(fields));
            host::RowValues values;
            ending.refused = combining.combineRest(fields, combination, values);
            ending.values.assign(values.made().begin(), values.made().end());
        } else {
            auto& numbers = dynamic_cast<host::NumbersCursor&>(*cursor);
            std::vector<std::optional<double>> row(fields.size());
            while (numbers.nextNumbers(fields, row)) {
                std::optional<double> value;
                std::size_t refused = 0;
                if (!combination.combine(ending.values.size(), row, value, refused)) {
                    ending.refused = refused;
                    break;
                }
                ending.values.push_back(value);
            }
        }
        if (ending.refused) {
            ending.id = cursor->value(0);
            ending.number = cursor->value(fields[*ending.refused]);
        } else {
            EXPECT_FALSE(cursor->next());
        }
        return ending;
    }

    test::TempDir dir;
    std::shared_ptr<ShapefileFeatureClass> featureClass;
};

TEST_F(CombiningCursorTest, CombinesBlockByBlockAsRowByRowAndEndsAtTheFirstRefusal) {
    // Nothing refused; the last live row; one in a later block; the first in row order of two in
    // one block, or of those after the rows read before.
    const std::vector<std::pair<int64_t, double>> above{
        {kAbove2, 2}, {kAbove3, 3}, {kAbove4, 4}, {kAbove5, 5}};
    for (const double limit : {10.0, 4.5, 3.5, 2.5, 1.5}) {
        for (const int before : {0, 3, 25'000}) {
            SCOPED_TRACE(testing::Message() << "limit " << limit << " after " << before << " rows");
            const Ending rows = combined(false, limit, before);
            const Ending blocks = combined(true, limit, before);
            EXPECT_TRUE(sameValues(blocks.values, rows.values));
            EXPECT_EQ(blocks.refused, rows.refused);
            EXPECT_EQ(blocks.id, rows.id);
            EXPECT_EQ(blocks.number, rows.number);
            const auto refused = std::find_if(above.begin(), above.end(), [&](const auto& row) {
                return row.second > limit && row.first > before;
            });
            if (refused != above.end()) {
                EXPECT_EQ(rows.id, host::FieldValue(static_cast<double>(refused->first)));
                EXPECT_EQ(rows.number, host::FieldValue(refused->second));
            } else {
                EXPECT_EQ(rows.values.size(), static_cast<std::size_t>(kRows - 6 - before));
            }
        }
    }
}

// Raised on the caller's thread once every thread has stopped, the rows before it made.
TEST_F(CombiningCursorTest, WhatACombinationRaisesEndsThePass) {
    std::unique_ptr<host::Cursor> cursor = featureClass->search();
    const std::vector<int32_t> fields{cursor->findField("A"), cursor->findField("B")};
    host::RowValues values;
    EXPECT_THROW(dynamic_cast<host::CombiningCursor&>(*cursor).combineRest(fields, Raising(), values),
                 std::runtime_error);
    // The live records before the one of 4: all but the five deleted before it.
    EXPECT_EQ(values.made().size(), static_cast<std::size_t>(kAbove4 - 5));
}

TEST_F(CombiningCursorTest, AnUpdateOrAFieldOtherThanANumericCellIsLeftToTheOtherRoads) {
    std::unique_ptr<host::Cursor> update = featureClass->update(true);
    const int32_t a = update->findField("A");
    EXPECT_FALSE(dynamic_cast<host::CombiningCursor&>(*update).combinesFrom(std::vector<int32_t>{a}));
    std::unique_ptr<host::Cursor> search = featureClass->search();
    EXPECT_FALSE(dynamic_cast<host::CombiningCursor&>(*search).combinesFrom(std::vector<int32_t>{a, 1}));
}

}  // namespace
}  // namespace fz::gis
