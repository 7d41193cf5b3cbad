// Desktop-database (Jet 4 .mdb) files, read in the shape of the data-access objects the text store
// was written against: a database, result sets opened from a query, fields by position, table
// definitions. Only the reads the text store makes are served:
//   SELECT max(<column>) FROM <table>
//   SELECT <column>, [<column>] FROM <table>
// Column names match without regard to letter case, as the engine matches them. Any other query is
// refused with the engine's error. Failures are AppErrors carrying the engine's number and text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace fz::jet {

// A cell: NULL, a whole number, a floating-point number or a text (UTF-8).
using Value = std::variant<std::monostate, int64_t, double, std::string>;

class Recordset {
  public:
    virtual ~Recordset() = default;
    virtual bool eof() const = 0;
    virtual int fieldCount() const = 0;
    // The current row's value of the field at a position from 0.
    virtual Value field(int position) const = 0;
    virtual void moveNext() = 0;
    virtual void close() = 0;
};

struct TableDef {
    std::string name;
    std::vector<std::string> fieldNames;  // in table order
};

class Database {
  public:
    virtual ~Database() = default;
    virtual std::unique_ptr<Recordset> openRecordset(const std::string& query) = 0;
    // The definition of a table by name; an AppError when there is no such table.
    virtual TableDef tableDef(const std::string& name) = 0;
    virtual void close() = 0;
};

// Opens a database file read-only; an AppError when the file is not a database the reader accepts.
std::unique_ptr<Database> openDatabase(const std::string& path);

}  // namespace fz::jet
