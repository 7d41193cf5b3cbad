/*
 * Writes the given bytes to a file, opens it as a database and fetches the highest id and the
 * cells of all columns through recordsets, dropping the values. An AppError ends the run quietly;
 * another kind of exception reaches the caller.
 */
#include "tests/platform/jet/fuzz/jet_exercise.h"

#include <fstream>

#include "base/app_error.h"
#include "platform/jet/jet_database.h"

namespace fz::test {

namespace {

using jet::Database;

// A closing bracket within the name is doubled, so x]y becomes [x]]y].
std::string bracketed(const std::string& name) {
    std::string out = "[";
    for (char c : name)
        out += c == ']' ? "]]" : std::string(1, c);
    return out + "]";
}

void readAll(Database& database, const std::string& sql) {
    const auto recordset = database.openRecordset(sql);
    for (; !recordset->eof(); recordset->moveNext())
        for (int i = 0; i < recordset->fieldCount(); ++i)
            (void)recordset->field(i);
    recordset->close();
}

}  // namespace

void exerciseJetFile(const std::string& dir, const std::string& bytes) {
    const std::string path = dir + "/text.mdb";
    // The temporary stream closes here, so the bytes are on disk before the open.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    try {
        const auto database = jet::openDatabase(path);
        const jet::TableDef table = database->tableDef("tblText");
        readAll(*database, "SELECT max(id) FROM tblText");
        for (const std::string& column : table.fieldNames)
            readAll(*database, "SELECT id, " + bracketed(column) + " FROM tblText");
        database->close();
    } catch (const AppError&) {
        // The engine's error for a file it cannot read.
    }
}

}  // namespace fz::test
