/*
 * Turns three sources into TableDump values that compare with ==: the texts given to the writer,
 * the answer of our own reader, and the output of a node script around mdb-reader. Cells are text
 * on each path and NULL is nullopt, so an empty text and a missing one stay different. Our reader
 * is queried with the field names of the table definition, which keeps columns and cells in one
 * order. The script's output is read line by line, split at tabs first and unescaped afterwards,
 * with the first field telling what the line holds.
 */
#include "tests/platform/jet/table_dump.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/jet/jet_database.h"
#include "tests/support/run_process.h"

namespace fz::jet::test {
namespace {

// Starts with one empty field, so fields[0] exists even for an empty line, and empty fields are
// kept: "R\t\tx" gives "R", "" and "x".
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '\t') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// NULL is tested on the raw field, before any unescaping. A text that really is a backslash and an
// N arrives with its backslash doubled, fails this test and comes out as those two characters.
Cell unescape(const std::string& field) {
    if (field == "\\N") {
        return std::nullopt;
    }
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // A backslash that ends the field has nothing to escape and is kept as it is.
        if (field[i] == '\\' && i + 1 < field.size()) {
            const char next = field[++i];
            out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            out += field[i];
        }
    }
    return out;
}

}  // namespace

TableDump expectedDump(const TextTable& table) {
    TableDump dump;
    dump.columns.push_back(table.idColumn);
    dump.columns.insert(dump.columns.end(), table.languages.begin(), table.languages.end());
    for (const TextRow& row : table.rows) {
        // The id goes first, matching idColumn at the head of the columns.
        std::vector<Cell> cells{std::to_string(row.id)};
        cells.insert(cells.end(), row.texts.begin(), row.texts.end());
        dump.rows.push_back(std::move(cells));
    }
    return dump;
}

// Only the closing bracket needs doubling, as it would otherwise end the name: "a]b" becomes
// "[a]]b]".
std::string bracketed(const std::string& name) {
    std::string out = "[";
    for (char c : name) {
        out += c;
        if (c == ']') {
            out += ']';
        }
    }
    return out + "]";
}

TableDump dumpWithOurReader(const std::string& path, const std::string& table) {
    const auto database = openDatabase(path);
    TableDump dump;
    dump.columns = database->tableDef(table).fieldNames;
    std::string sql = "SELECT ";
    for (size_t i = 0; i < dump.columns.size(); ++i) {
        sql += (i > 0 ? ", " : "") + bracketed(dump.columns[i]);
    }
    const auto recordset = database->openRecordset(sql + " FROM " + bracketed(table));
    for (; !recordset->eof(); recordset->moveNext()) {
        std::vector<Cell> cells;
        for (int i = 0; i < recordset->fieldCount(); ++i) {
            const Value value = recordset->field(i);
            if (const auto* number = std::get_if<int64_t>(&value)) {
                cells.emplace_back(std::to_string(*number));
            } else if (const auto* text = std::get_if<std::string>(&value)) {
                cells.emplace_back(*text);
            } else {
                // Anything that is neither an int64 nor a string is dumped as NULL.
                cells.emplace_back();
            }
        }
        dump.rows.push_back(std::move(cells));
    }
    recordset->close();
    database->close();
    return dump;
}

SecondReaderView dumpWithSecondReader(const std::string& path, const std::string& table) {
    const std::filesystem::path dir = FZ_JET_ORACLE_DIR;
    SecondReaderView view;
    if (!std::filesystem::exists(dir / "node_modules" / "mdb-reader")) {
        ADD_FAILURE() << "mdb-reader is not installed in " << dir << ": build the target jet_oracle";
        return view;
    }
    const auto result = fz::test::runProcess({"node", (dir / "dump_table.mjs").string(), path, table});
    // Also covers a program that could not be started or was killed. The failure is recorded
    // without an exception, and the caller goes on with an empty view.
    if (result.status != 0) {
        ADD_FAILURE() << "mdb-reader refused " << path << ": " << result.err;
        return view;
    }
    size_t begin = 0;
    while (begin < result.out.size()) {
        const size_t end = result.out.find('\n', begin);
        const std::vector<std::string> fields = splitFields(result.out.substr(begin, end - begin));
        begin = end + 1;
        std::vector<Cell> cells;
        // Field 0 is the kind of line, so the cells begin at 1.
        for (size_t i = 1; i < fields.size(); ++i) {
            cells.push_back(unescape(fields[i]));
        }
        if (fields[0] == "T") {
            view.tables.push_back(*cells.at(0));
        } else if (fields[0] == "C") {
            for (const Cell& c : cells) {
                view.table.columns.push_back(*c);
            }
        } else {
            view.table.rows.push_back(std::move(cells));
        }
    }
    return view;
}

// GoogleTest finds this by its name when a comparison fails. Cells are cut to 60 bytes for display
// only; the comparison itself uses whole values.
void PrintTo(const TableDump& dump, std::ostream* os) {
    *os << "columns:";
    for (const auto& c : dump.columns) {
        *os << " [" << c << "]";
    }
    *os << "\n";
    for (const auto& row : dump.rows) {
        for (const auto& cell : row) {
            *os << (cell ? "\"" + cell->substr(0, 60) + (cell->size() > 60 ? "...\"" : "\"") : "NULL") << " ";
        }
        *os << "\n";
    }
}

}  // namespace fz::jet::test
