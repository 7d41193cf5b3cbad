// Cursors over a shapefile's table: every live row in order across blocks, writes that GDAL reads
// back, what a pass that ends early or fails leaves, and the cells of each field kind.
#include "platform/gis/table_cursor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>

#include "platform/gis/field_calculator.h"
#include "platform/gis/host_error.h"
#include "platform/gis/shapefile_feature_class.h"
#include "tests/platform/gis/gis_fixture.h"
#include "tests/support/temp_dir.h"

namespace fz::gis {
namespace {

using test::Cell;
using Numbers = std::vector<std::optional<double>>;

// A wide text column makes records long, so a few thousand rows span several read blocks.
constexpr int kRows = 9000;
const std::vector<int64_t> kDeleted{1, 3627, 3628, kRows - 1};

class TableCursorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<std::vector<Cell>> rows;
        for (int64_t i = 0; i < kRows; ++i)
            rows.push_back(
                {i, i % 7 == 0 ? Cell() : Cell(static_cast<double>(i) / 4), std::string(200, 'x')});
        shp =
            test::writeShapefile({dir.path().string(),
                                  "longues",
                                  wkbPolygon,
                                  {{"ID", OFTInteger, 9}, {"POP", OFTReal, 24, 15}, {"TXT", OFTString, 254}},
                                  rows,
                                  {}});
        test::deleteFeatures(shp, kDeleted);
        fc = ShapefileFeatureClass::open(shp);
    }
    bool deleted(int64_t i) const { return std::find(kDeleted.begin(), kDeleted.end(), i) != kDeleted.end(); }
    // What GDAL reads for the live rows when row i holds f(i).
    template <class F>
    Numbers expected(F f) const {
        Numbers out;
        for (int64_t i = 0; i < kRows; ++i)
            if (!deleted(i))
                out.push_back(f(i));
        return out;
    }
    test::TempDir dir;
    std::string shp;
    std::shared_ptr<ShapefileFeatureClass> fc;
};

TEST_F(TableCursorTest, SearchVisitsEveryLiveRowInOrderWithOgrsFeatureIds) {
    auto cursor = fc->search();
    const int32_t id = cursor->findField("id"), pop = cursor->findField("POP");
    Numbers fids, pops;
    while (cursor->next()) {
        fids.push_back(std::get<double>(cursor->value(0)));
        EXPECT_EQ(cursor->value(1), host::FieldValue());  // the geometry is no cell value
        EXPECT_EQ(cursor->value(id), cursor->value(0));
        const auto v = cursor->value(pop);
        pops.push_back(std::holds_alternative<double>(v) ? std::optional(std::get<double>(v)) : std::nullopt);
    }
    EXPECT_EQ(fids, expected([](int64_t i) { return static_cast<double>(i); }));
    EXPECT_EQ(pops, test::gdalNumbers(shp, "POP"));
    EXPECT_FALSE(cursor->next());
}

TEST_F(TableCursorTest, UpdateWritesEveryLiveRowAsGdalReadsIt) {
    fc->addField("FZ", 3, "FZ");
    auto cursor = fc->update(true);
    const int32_t fz = cursor->findField("FZ"), id = cursor->findField("ID");
    while (cursor->next())
        cursor->setValue(fz, std::sqrt(std::get<double>(cursor->value(id))));
    cursor->flush();
    EXPECT_FALSE(cursor->next());
    cursor->commit();
    EXPECT_EQ(test::gdalNumbers(shp, "FZ"),
              expected([](int64_t i) { return std::sqrt(static_cast<double>(i)); }));
    EXPECT_EQ(test::gdalNumbers(shp, "ID"), expected([](int64_t i) { return static_cast<double>(i); }));
}

// In place, what a pass wrote stays written when it ends early; a pass filling an attribute just
// added that ends without its commit leaves the old table, byte for byte, as a killed run does.
TEST_F(TableCursorTest, RowsWrittenInPlaceBeforeAnEarlyEndStayWritten) {
    {
        auto cursor = fc->update(true);
        for (int n = 0; n < 5000 && cursor->next(); ++n)
            cursor->setValue(fc->findField("POP"), 1.0);
    }  // ended without flush, as after a failure
    std::size_t live = 0;
    const Numbers before = expected(
        [](int64_t i) { return i % 7 == 0 ? std::nullopt : std::optional(static_cast<double>(i) / 4); });
    EXPECT_EQ(test::gdalNumbers(shp, "POP"), expected([&](int64_t) {
                  const std::optional<double> old = before[live];
                  return live++ < 5000 ? std::optional(1.0) : old;
              }));

    const std::string table = test::fileBytes(dir / "longues.dbf");
    fc->addField("FZ", 3, "FZ");
    {
        auto cursor = fc->update(true);
        for (int n = 0; n < 5000 && cursor->next(); ++n)
            cursor->setValue(fc->findField("FZ"), 1.0);
        cursor->flush();
    }  // flushed, never committed
    EXPECT_EQ(test::fileBytes(dir / "longues.dbf"), table);
    EXPECT_EQ(fc->findField("FZ"), -1);
}

// A calculator error ends the pass: in place the rows before it stay computed; a pass filling an
// attribute just added leaves the old table once it ends.
TEST_F(TableCursorTest, ACalculatorErrorEndsThePass) {
    for (const bool added : {false, true}) {
        SCOPED_TRACE(added ? "added" : "in place");
        const std::string field = added ? "FZ" : "POP";
        const std::string table = test::fileBytes(dir / "longues.dbf");
        const Numbers before = test::gdalNumbers(shp, "POP");
        if (added)
            fc->addField(field, 3, field);
        FieldCalculator calculator;
        auto cursor = fc->update(true);
        calculator.setCursor(cursor.get());
        // ID 4000 divides by zero; the rows before it are computed.
        calculator.setPreExpression("v = 1 / ([ID] - 4000)");
        calculator.setExpression("v");
        calculator.setField(field);
        EXPECT_EQ(test::errorNumberOf([&] { calculator.calculate(); }), errc::DivisionByZero);
        cursor.reset();
        if (added) {
            EXPECT_EQ(test::fileBytes(dir / "longues.dbf"), table);
            EXPECT_EQ(fc->findField(field), -1);
            continue;
        }
        std::size_t live = 0;
        EXPECT_EQ(test::gdalNumbers(shp, field), expected([&](int64_t i) {
                      const std::optional<double> old = before[live++];
                      return i < 4000 ? std::optional(1 / (static_cast<double>(i) - 4000)) : old;
                  }));
    }
}

// A block's write that fails while the threads compute the next block ends the pass with that
// failure, the threads done with their block before it goes; an added attribute leaves the old
// table as it was. Short records, so that each block is shared out among the threads.
TEST(TableCursorThreads, AWriteThatFailsWhileTheNextBlockIsComputedEndsThePass) {
    test::TempDir dir;
    std::vector<std::vector<Cell>> rows;
    for (int64_t i = 0; i < 100000; ++i)
        rows.push_back({i, static_cast<double>(i) / 4});
    const std::string shp = test::writeShapefile({dir.path().string(),
                                                  "courtes",
                                                  wkbPolygon,
                                                  {{"ID", OFTInteger, 9}, {"POP", OFTReal, 24, 15}},
                                                  rows,
                                                  {}});
    const auto fc = ShapefileFeatureClass::open(shp);
    for (const bool added : {false, true}) {
        for (const int failing : {1, 2, 3}) {
            SCOPED_TRACE(std::string(added ? "added" : "in place") + ", write " + std::to_string(failing));
            const std::string field = added ? "FZ" : "POP";
            const std::string table = test::fileBytes(dir / "courtes.dbf");
            if (added)
                fc->addField(field, 3, field);
            FieldCalculator calculator;
            auto cursor = fc->update(true);
            calculator.setCursor(cursor.get());
            calculator.setExpression("[ID] / 2");
            calculator.setField(field);
            int writes = 0;
            sys::installFileOpHook([&](sys::FileOp op, const std::string& path) {
                if (op == sys::FileOp::Write && path.find("courtes.dbf") != std::string::npos &&
                    ++writes == failing)
                    throw hostError(hosterr::IoFailed, "write refused");
            });
            EXPECT_EQ(test::errorNumberOf([&] { calculator.calculate(); }), hosterr::IoFailed);
            sys::installFileOpHook({});
            cursor.reset();
            if (added) {
                EXPECT_EQ(test::fileBytes(dir / "courtes.dbf"), table);
                EXPECT_EQ(fc->findField(field), -1);
            }
        }
    }
}

// The table on disk is the old one, byte for byte, until the pass that fills the new attribute is
// committed, also once it is flushed; then it is the new one with every row filled and the old
// table's permissions.
TEST_F(TableCursorTest, TheAddedAttributeAppearsOnlyWhenItsPassHasFilledIt) {
    const std::string dbf = dir / "longues.dbf";
    ::chmod(dbf.c_str(), 0640);
    const std::string before = test::fileBytes(dbf);
    const auto files = [&] { return std::distance(std::filesystem::directory_iterator(dir.path()), {}); };
    const auto count = files();
    fc->addField("FZ", 3, "FZ");
    auto cursor = fc->update(true);
    const int32_t fz = cursor->findField("FZ"), id = cursor->findField("ID");
    for (int n = 0; n < 5000 && cursor->next(); ++n)
        cursor->setValue(fz, std::get<double>(cursor->value(id)) / 2);
    EXPECT_EQ(test::fileBytes(dbf), before);
    EXPECT_EQ(fc->findField("FZ"), fz);  // listed by the object that adds it all along
    while (cursor->next())
        cursor->setValue(fz, std::get<double>(cursor->value(id)) / 2);
    cursor->flush();
    EXPECT_EQ(test::fileBytes(dbf), before);
    cursor->commit();
    EXPECT_EQ(test::gdalNumbers(shp, "FZ"), expected([](int64_t i) { return static_cast<double>(i) / 2; }));
    struct stat st {};
    ::stat(dbf.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(files(), count);  // no temporary left
}

// A pass whose table cannot be put in place leaves the old table, and the attribute is no longer
// listed: the same attribute can be added again.
TEST_F(TableCursorTest, APassThatCannotPutItsTableInPlaceLeavesTheOldOne) {
    const std::string before = test::fileBytes(dir / "longues.dbf");
    fc->addField("FZ", 3, "FZ");
    auto cursor = fc->update(true);
    while (cursor->next())
        cursor->setValue(cursor->findField("FZ"), 1.0);
    sys::installFileOpHook([](sys::FileOp op, const std::string&) {
        if (op == sys::FileOp::Replace)
            throw hostError(hosterr::IoFailed, "replace refused");
    });
    cursor->flush();
    EXPECT_EQ(test::errorNumberOf([&] { cursor->commit(); }), hosterr::IoFailed);
    sys::installFileOpHook({});
    cursor.reset();
    EXPECT_EQ(test::fileBytes(dir / "longues.dbf"), before);
    EXPECT_EQ(fc->findField("FZ"), -1);
    fc->addField("FZ", 3, "FZ");
    fc->update(true)->commit();
    EXPECT_EQ(test::gdalNumbers(shp, "FZ"), expected([](int64_t) { return std::nullopt; }));
}

TEST_F(TableCursorTest, MisuseIsAHostError) {
    auto search = fc->search();
    EXPECT_EQ(test::errorNumberOf([&] { search->value(2); }), hosterr::NotSupported);  // before the first row
    ASSERT_TRUE(search->next());
    EXPECT_EQ(test::errorNumberOf([&] { search->setValue(3, 1.0); }), hosterr::NotSupported);
    EXPECT_EQ(test::errorNumberOf([&] { search->flush(); }), hosterr::NotSupported);
    EXPECT_EQ(test::errorNumberOf([&] { search->value(5); }), hosterr::OutOfRange);
    EXPECT_EQ(test::errorNumberOf([&] { search->value(-1); }), hosterr::OutOfRange);
    auto update = fc->update(true);
    ASSERT_TRUE(update->next());
    EXPECT_EQ(test::errorNumberOf([&] { update->setValue(0, 5.0); }), hosterr::NotSupported);
    EXPECT_EQ(test::errorNumberOf([&] { update->setValue(1, 5.0); }), hosterr::NotSupported);
    update->flush();
    EXPECT_EQ(test::errorNumberOf([&] { update->setValue(3, 1.0); }), hosterr::NotSupported);
}

// Cells of other kinds than the added double, written and read back through GDAL.
TEST(TableCells, EachFieldKindReadsAndWritesAsGdalDoes) {
    test::TempDir dir;
    const std::string shp = test::writeShapefile(
        {dir.path().string(),
         "kinds",
         wkbPoint,
         {{"N83", OFTReal, 8, 3}, {"INT", OFTInteger, 9}, {"TXT", OFTString, 8}, {"JOUR", OFTDate}},
         {{Cell(1.5), Cell(int64_t{7}), Cell(std::string("  ab ")), Cell(std::string("2024/03/05"))},
          {Cell(), Cell(), Cell(), Cell()}},
         {}});
    auto fc = ShapefileFeatureClass::open(shp);
    {
        auto cursor = fc->search();
        ASSERT_TRUE(cursor->next());
        EXPECT_EQ(cursor->value(2), host::FieldValue(1.5));
        EXPECT_EQ(cursor->value(3), host::FieldValue(7.0));
        EXPECT_EQ(cursor->value(4), host::FieldValue(std::string("ab")));
        EXPECT_EQ(cursor->value(5), host::FieldValue(std::string("2024-03-05")));
        ASSERT_TRUE(cursor->next());
        for (int32_t f = 2; f <= 5; ++f)
            EXPECT_EQ(cursor->value(f), host::FieldValue()) << f;
    }
    struct Write {
        int32_t field;
        host::FieldValue value;
        int32_t error;
    };
    const std::vector<Write> refused{{2, 123456789.0, hosterr::BadValue},
                                     {2, std::string("abc"), errc::TypeMismatch},
                                     {4, std::string("far too long"), hosterr::BadValue},
                                     {5, std::string("2024-01-01"), hosterr::NotSupported}};
    auto cursor = fc->update(true);
    ASSERT_TRUE(cursor->next());
    for (const auto& w : refused)
        EXPECT_EQ(test::errorNumberOf([&] { cursor->setValue(w.field, w.value); }), w.error) << w.field;
    cursor->setValue(2, 1.0 / 3);
    cursor->setValue(3, 2.5);
    cursor->setValue(4, std::string("Été"));
    ASSERT_TRUE(cursor->next());
    cursor->setValue(2, std::string("-2.25"));
    cursor->setValue(3, -41.0);
    cursor->flush();
    EXPECT_EQ(test::gdalNumbers(shp, "N83"), (Numbers{0.333, -2.25}));
    EXPECT_EQ(test::gdalNumbers(shp, "INT"), (Numbers{2, -41}));
    EXPECT_NE(test::runTool({"ogrinfo", "-q", "-al", shp}).find("TXT (String) = Été"), std::string::npos);
}

}  // namespace
}  // namespace fz::gis
