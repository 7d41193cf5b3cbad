// A layer's table in its own database (a GeoPackage, a PostGIS database), as the database road
// writes it: the new column added, filled and recorded in one transaction, so that a failure, a
// refusal or a kill leaves the table and its records as they were. The records live in the data
// (a GeoPackage's metadata tables; a PostGIS side table and the column's comment), in the text
// form of metadata/database_record.h.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/degree_sql.h"
#include "platform/host/database_source.h"

namespace fz {

// How long a run waits for another run's hold on the table before it is refused.
inline constexpr int kDatabasePatienceMs = 3000;

// A new column's record.
struct ColumnRecord {
    std::string_view kind;  // dbrecord::kCriterionKind or kCompositeKind
    std::string text;       // the record's text form
    std::string comment;    // what the column's comment shows, where the database keeps one
};

class DatabaseTable {
  public:
    virtual ~DatabaseTable() = default;

    // The table of source, connected through the clients given (provideDatabaseTables); a
    // database that cannot be reached, or clients that cannot be loaded, is an AppError.
    static std::unique_ptr<DatabaseTable> open(host::DatabaseSource& source);

    virtual SqlDialect dialect() const = 0;
    // Drops the records of the table whose column is gone, in a transaction of its own; a table
    // without records is left alone.
    virtual void sweep() = 0;

    // Begins the run's transaction and adds the column (double precision). A name taken, by a run
    // that went first included, a table held by another run past the patience, or a missing right
    // is refused, the transaction rolled back.
    virtual void addColumn(const std::string& column) = 0;
    // Every row set to the expression's value.
    virtual void fill(const std::string& column, const SqlExpression& value) = 0;
    // One value per row in the order of the rows' identifiers; nullopt leaves a row without one.
    virtual void fill(const std::string& column, std::span<const std::optional<double>> values) = 0;
    virtual void keep(const std::string& column, const ColumnRecord& record) = 0;
    // Ends the run's transaction: from then on the table shows the column and its record.
    virtual void commit() = 0;
    // Undoes whatever the run's transaction did; nothing when none is open.
    virtual void rollback() noexcept = 0;

    // The record texts of that kind kept for the column, in the order they were kept.
    virtual std::vector<std::string> records(std::string_view kind, const std::string& column) = 0;
};

// How DatabaseTable::open reaches the database clients (SQLite, libpq), which a program that
// opens no database table need not load: a program that links them (fz_database_tables) has them
// from its start, one that does not is given a loader for them. The last one given counts.
using DatabaseTableOpener = std::unique_ptr<DatabaseTable> (*)(host::DatabaseSource& source);
void provideDatabaseTables(DatabaseTableOpener opener);

}  // namespace fz
