/*
 * Checks one input by a round trip: the text is parsed, written as a database and read back, and
 * the result must match the dump expected of the parsed table.
 */
#include "tests/tools/fuzz/textdb_exercise.h"

#include <cstdio>
#include <cstdlib>

#include "base/app_error.h"
#include "tests/platform/jet/table_dump.h"
#include "tools/textdb/tsv_table.h"

namespace fz::test {

namespace {

using textdb::TsvError;
using textdb::TsvTable;

void require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "property failed: %s\n", what);
    // Aborting makes a broken property show up as a crash, which is what a fuzzer detects.
    std::abort();
}

}  // namespace

void exerciseTextdbInput(const std::string& dir, const std::string& tsv) {
    TsvTable input;
    try {
        input = textdb::readTsvTable(tsv);
        jet::writeTextDatabase(input.table, dir + "/out.mdb");
    } catch (const TsvError&) {
        // Refusing malformed input is a proper outcome, so the exercise just ends.
        return;
    } catch (const jet::WriteRefused&) {
        return;
    }
    jet::test::TableDump read;
    try {
        read = jet::test::dumpWithOurReader(dir + "/out.mdb", input.table.name);
    } catch (const AppError& e) {
        std::fprintf(stderr, "%s\n", e.description().c_str());
        require(false, "our reader cannot read what textdb wrote");
    }
    require(read == jet::test::expectedDump(input.table), "our reader reads back another table");
}

}  // namespace fz::test
