/*
 * Runs FieldCalculator on a small table held in memory and checks the stored column, the error
 * numbers and how often the cursor was advanced, written and flushed. Apart from the test that
 * sets no cursor, each test builds its own table and passes it by reference through calculate or
 * errorNumber. It then reads counters and rows from that same cursor object, so nothing carries
 * over from one run to the next.
 */
#include "platform/gis/field_calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/app_error.h"
#include "platform/gis/host_error.h"

namespace fz::gis {
namespace {

using host::FieldValue;
using Row = std::vector<FieldValue>;
const FieldValue kMissing = std::monostate{};

// A table in memory behind the host's cursor interface; it records what the calculator does.
class MemoryCursor final : public host::Cursor {
  public:
    MemoryCursor(std::vector<std::string> names, std::vector<Row> table)
        : rows(std::move(table)), m_names(std::move(names)) {}

    int32_t findField(const std::string& name) override {
        for (size_t i = 0; i < m_names.size(); ++i) {
            // The match is exact and case-sensitive, which is why "[pop]" is refused below
            // although the table has POP.
            if (m_names[i] == name)
                return static_cast<int32_t>(i);
        }
        return -1;
    }
    bool next() override {
        ++nextCalls;
        // The position starts at -1, so the first call lands on row 0. The call that finds no more
        // rows is counted too: a full pass over four rows makes five calls.
        return ++m_current < static_cast<int32_t>(rows.size());
    }
    // Reading before the first next(), or with the -1 of an unknown field, makes at() throw,
    // because -1 becomes a huge unsigned index.
    FieldValue value(int32_t field) override { return rows.at(m_current).at(field); }
    void setValue(int32_t field, const FieldValue& value) override {
        rows.at(m_current).at(field) = value;
        ++writes;
    }
    void flush() override { ++flushes; }
    void commit() override {}

    std::vector<FieldValue> column(int32_t field) const {
        std::vector<FieldValue> out;
        for (const Row& r : rows)
            out.push_back(r[field]);
        return out;
    }

    // Public so that a test can cut the table down, as the numeric text test does.
    std::vector<Row> rows;
    int nextCalls = 0;
    int writes = 0;
    int flushes = 0;

  private:
    std::vector<std::string> m_names;
    int32_t m_current = -1;
};

constexpr int32_t kOut = 2;

MemoryCursor table() {
    // The last row starts with 99 in OUT, so a test can tell a row stored as missing from a row
    // that was not reached.
    return MemoryCursor({"POP", "NAME", "OUT"}, {
                                                    {10.0, std::string("a"), kMissing},
                                                    {kMissing, std::string("b"), kMissing},
                                                    {30.0, std::string(" 7.5 "), kMissing},
                                                    {-4.0, std::string("c"), 99.0},
                                                });
}

void calculate(MemoryCursor& cursor, const std::string& pre, const std::string& expression,
               const std::string& field = "OUT") {
    FieldCalculator calculator;
    calculator.setCursor(&cursor);
    calculator.setPreExpression(pre);
    calculator.setExpression(expression);
    calculator.setField(field);
    calculator.calculate();
}

int32_t errorNumber(MemoryCursor& cursor, const std::string& pre, const std::string& expression,
                    const std::string& field = "OUT") {
    try {
        calculate(cursor, pre, expression, field);
    } catch (const AppError& e) {
        return e.number();
    }
    // Zero means that no AppError was thrown; an exception of another type passes through and
    // fails the test.
    return 0;
}

TEST(FieldCalculator, FillsEveryRowWithFreshVariablesAndStoresNoValueAsMissing) {
    MemoryCursor cursor = table();
    // Val is left Empty when no test holds, Null when POP is missing: both are stored as missing.
    calculate(cursor, "dim Val\r\nif [POP] > 0 then\r\nVal = [POP] / 10\r\nend if", "Val");
    // The last row, POP -4, fails the condition and its 99 is replaced by missing. Had Val kept
    // its value from the row before, 3 would be stored there.
    EXPECT_EQ(cursor.column(kOut), (std::vector<FieldValue>{1.0, kMissing, 3.0, kMissing}));
    EXPECT_EQ(cursor.flushes, 1);

    MemoryCursor again = table();
    calculate(again, "", "[POP] * 2");
    EXPECT_EQ(again.column(kOut), (std::vector<FieldValue>{20.0, kMissing, 60.0, -8.0}));
}

TEST(FieldCalculator, ReadsATextFieldAsItsNumberOrPassesItThrough) {
    MemoryCursor numeric = table();
    numeric.rows = {numeric.rows[2]};
    calculate(numeric, "", "[NAME] + 1");
    EXPECT_EQ(numeric.column(kOut), (std::vector<FieldValue>{8.5}));

    MemoryCursor copied = table();
    calculate(copied, "", "[NAME]");
    // " 7.5 " arrives as the number 7.5, while text that is no number is stored unchanged.
    EXPECT_EQ(copied.column(kOut),
              (std::vector<FieldValue>{std::string("a"), std::string("b"), 7.5, std::string("c")}));

    MemoryCursor mismatch = table();
    EXPECT_EQ(errorNumber(mismatch, "", "[NAME] + 1"), errc::TypeMismatch);
    EXPECT_EQ(mismatch.writes, 0);
}

// Code that does not compile and fields that are not in the table are refused before any row.
TEST(FieldCalculator, RefusesBadCodeAndUnknownFieldsBeforeAnyRow) {
    struct Case {
        const char* pre;
        const char* expression;
        const char* field;
        int32_t number;
    };
    const Case cases[] = {
        {"if [POP] > 1\r\nVal = 1\r\nend if", "Val", "OUT", 1017},
        {"", "", "OUT", 1023},
        {"Val = [AREA]", "Val", "OUT", hosterr::NotFound},
        {"", "[pop]", "OUT", hosterr::NotFound},
        {"", "1", "DEGREE", hosterr::NotFound},
    };
    for (const Case& c : cases) {
        MemoryCursor cursor = table();
        EXPECT_EQ(errorNumber(cursor, c.pre, c.expression, c.field), c.number) << c.pre << c.expression;
        EXPECT_EQ(cursor.nextCalls, 0);
        EXPECT_EQ(cursor.writes, 0);
    }
}

TEST(FieldCalculator, EndsAtTheFirstErrorKeepingTheRowsWritten) {
    MemoryCursor cursor = table();
    EXPECT_EQ(errorNumber(cursor, "if [POP] = 30 then\r\nv = 1 / 0\r\nend if", "[POP] + 1"),
              errc::DivisionByZero);
    // Row 0 stores 10 + 1, and row 1 stores missing because POP is missing. Row 2 divides by zero
    // before its write, and row 3 is not reached and keeps 99. The rows already written are still
    // flushed once.
    EXPECT_EQ(cursor.column(kOut), (std::vector<FieldValue>{11.0, kMissing, kMissing, 99.0}));
    EXPECT_EQ(cursor.nextCalls, 3);
    EXPECT_EQ(cursor.flushes, 1);
}

TEST(FieldCalculator, NeedsACursor) {
    FieldCalculator calculator;
    calculator.setExpression("1");
    calculator.setField("OUT");
    try {
        calculator.calculate();
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), errc::ObjectNotSet);
    }
}

}  // namespace
}  // namespace fz::gis
