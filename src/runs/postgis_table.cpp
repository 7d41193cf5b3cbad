// The database road of a PostGIS table: libpq, the server's own client. The work runs inside the
// server, so the same statement serves a table of any size. The records are rows of a side table
// in the table's schema, made on first use, and the column's comment shows the record.
#include "base/app_error.h"
#include "platform/postgres/pg_connection.h"
#include "runs/database_tables.h"

namespace fz {

namespace {

constexpr const char* kSideTable = "sarvik_fuzzy_records";

// A transaction rolled back unless committed: whatever fails leaves the database as it was.
class Transaction {
  public:
    explicit Transaction(pg::Connection& db) : m_db(db) { m_db.begin(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() { m_db.rollback(); }
    void commit() { m_db.commit(); }

  private:
    pg::Connection& m_db;
};

class PostgisTable final : public DatabaseTable {
  public:
    PostgisTable(const std::string& conninfo, std::string schema, std::string table)
        : m_db(conninfo),
          m_schema(std::move(schema)),
          m_table(std::move(table)),
          m_qualified(quotedIdentifier(m_schema) + "." + quotedIdentifier(m_table)),
          m_side(quotedIdentifier(m_schema) + "." + quotedIdentifier(kSideTable)) {}

    SqlDialect dialect() const override { return SqlDialect::Postgres; }

    void sweep() override {
        if (!hasSideTable())
            return;
        Transaction transaction(m_db);
        holdPatience();
        m_db.execute("DELETE FROM " + m_side +
                         " s WHERE s.table_name = $1 AND NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE "
                         "a.attrelid = $2::regclass AND a.attname = s.column_name AND a.attnum > 0 AND NOT "
                         "a.attisdropped)",
                     {m_table, m_qualified});
        transaction.commit();
    }

    void addColumn(const std::string& column) override {
        m_db.begin();
        try {
            holdPatience();
            m_db.execute("ALTER TABLE " + m_qualified + " ADD COLUMN " + quotedIdentifier(column) +
                         " double precision");
        } catch (...) {
            m_db.rollback();
            throw;
        }
    }

    void fill(const std::string& column, const SqlExpression& value) override {
        std::vector<pg::Parameter> parameters;
        for (const double p : value.parameters)
            parameters.emplace_back(pg::doubleParameter(p));
        m_db.execute("UPDATE " + m_qualified + " SET " + quotedIdentifier(column) + " = " + value.text,
                     parameters, true);
    }

    void fill(const std::string& column, std::span<const std::optional<double>> values) override {
        const std::string key = quotedIdentifier(primaryKey());
        // The values were read before the column's lock was taken: the rows must be those read.
        const pg::Result rows = m_db.execute("SELECT count(*) FROM " + m_qualified);
        if (rows.textAt(0, 0) != std::to_string(values.size()))
            throw AppError(errc::PermissionDenied, kComponentName,
                           runtimeErrorDescription(errc::PermissionDenied) + ": PostgreSQL: the table " +
                               m_table + " has " + rows.textAt(0, 0) + " rows now and " +
                               std::to_string(values.size()) +
                               " were read: it was changed by another program meanwhile; try again");
        // One statement for every row: the values in an array, matched to the identifiers in order.
        std::string degrees = "{";
        for (const std::optional<double>& v : values) {
            if (degrees.size() > 1)
                degrees += ',';
            degrees += v ? pg::doubleParameter(*v) : "NULL";
        }
        m_db.execute(
            "UPDATE " + m_qualified + " t SET " + quotedIdentifier(column) +
                " = v.degree FROM (SELECT r.id, d.degree FROM (SELECT " + key +
                " AS id, row_number() OVER (ORDER BY " + key + ") AS n FROM " + m_qualified +
                ") r JOIN unnest($1::float8[]) WITH ORDINALITY AS d(degree, n) ON d.n = r.n) v WHERE t." +
                key + " = v.id",
            {degrees + "}"});
    }

    void keep(const std::string& column, const ColumnRecord& record) override {
        m_db.execute(
            "CREATE TABLE IF NOT EXISTS " + m_side +
            " (id bigserial PRIMARY KEY, table_name text NOT NULL, column_name text NOT NULL, kind text "
            "NOT NULL, record text NOT NULL, kept_at timestamptz NOT NULL DEFAULT now())");
        m_db.execute(
            "INSERT INTO " + m_side + " (table_name, column_name, kind, record) VALUES ($1, $2, $3, $4)",
            {m_table, column, std::string(record.kind), record.text});
        // COMMENT takes no parameter: the text goes as a literal quoted by libpq.
        m_db.execute("COMMENT ON COLUMN " + m_qualified + "." + quotedIdentifier(column) + " IS " +
                     m_db.literal(record.comment));
    }

    void commit() override { m_db.commit(); }
    void rollback() noexcept override { m_db.rollback(); }

    std::vector<std::string> records(std::string_view kind, const std::string& column) override {
        std::vector<std::string> texts;
        if (!hasSideTable())
            return texts;
        const pg::Result found = m_db.execute("SELECT record FROM " + m_side +
                                                  " WHERE table_name = $1 AND column_name = $2 AND kind = $3 "
                                                  "ORDER BY id",
                                              {m_table, column, std::string(kind)});
        for (int row = 0; row < found.rowCount(); ++row)
            texts.push_back(found.textAt(row, 0));
        return texts;
    }

  private:
    bool hasSideTable() {
        const pg::Result found = m_db.execute("SELECT to_regclass($1) IS NOT NULL", {m_side});
        return found.rowCount() == 1 && found.textAt(0, 0) == "t";
    }

    // Another run's hold on the table is waited for this long, then this run is refused.
    void holdPatience() { m_db.execute("SET LOCAL lock_timeout = " + std::to_string(kDatabasePatienceMs)); }

    std::string primaryKey() {
        const pg::Result found = m_db.execute(
            "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = "
            "ANY(i.indkey) WHERE i.indrelid = $1::regclass AND i.indisprimary",
            {m_qualified});
        if (found.rowCount() != 1)
            throw AppError(errc::TypeMismatch, kComponentName,
                           runtimeErrorDescription(errc::TypeMismatch) + ": PostgreSQL: the table " +
                               m_table + " has no one-column primary key to name its rows by");
        return found.textAt(0, 0);
    }

    pg::Connection m_db;
    std::string m_schema;
    std::string m_table;
    std::string m_qualified;
    std::string m_side;
};

}  // namespace

std::unique_ptr<DatabaseTable> openPostgisTable(const std::string& conninfo, const std::string& schema,
                                                const std::string& table) {
    return std::make_unique<PostgisTable>(conninfo, schema, table);
}

std::unique_ptr<DatabaseTable> openLinkedTable(host::DatabaseSource& source) {
    if (source.kind() == host::DatabaseSource::Kind::PostGis)
        return openPostgisTable(source.location(), source.schema(), source.table());
    return openGeoPackageTable(source.location(), source.table());
}

namespace {

// Given as soon as the program starts, in every program that links this file.
const bool kProvided = (provideDatabaseTables(openLinkedTable), true);

}  // namespace

}  // namespace fz

// Named by the link option of fz_database_tables, so that every program linking it keeps this file.
extern "C" void fz_database_tables_linked() {}
