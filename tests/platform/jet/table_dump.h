// A table as a reader sees it, so that what was written, what our reader reads and what the second,
// independent reader reads compare as equal values.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/jet/jet_writer.h"

namespace fz::jet::test {

using Cell = std::optional<std::string>;  // numbers in decimal; nullopt is NULL

struct TableDump {
    std::vector<std::string> columns;
    std::vector<std::vector<Cell>> rows;
    bool operator==(const TableDump&) const = default;
};

struct SecondReaderView {
    std::vector<std::string> tables;  // the user tables of the file
    TableDump table;
};

TableDump expectedDump(const TextTable& table);

// Every column of the table, each named in brackets in one query.
TableDump dumpWithOurReader(const std::string& path, const std::string& table);

// Through the npm package mdb-reader; fails the test when it cannot read the file.
SecondReaderView dumpWithSecondReader(const std::string& path, const std::string& table);

// The name as a query quotes it.
std::string bracketed(const std::string& name);

void PrintTo(const TableDump& dump, std::ostream* os);

}  // namespace fz::jet::test
