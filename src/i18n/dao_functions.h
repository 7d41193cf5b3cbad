// The database functions through which the text store reads its database, turning the reader's
// failures into the errors and messages the store expects.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "i18n/network_share.h"
#include "i18n/translatable.h"
#include "platform/jet/jet_database.h"
#include "platform/ui/user_interface.h"

namespace fz {

using DaoDatabase = std::unique_ptr<jet::Database>;
using DaoRecordset = std::unique_ptr<jet::Recordset>;

inline constexpr int32_t kDaoOpenError = -2147220504;  // 0x800403E8
inline constexpr int32_t kDaoSqlError = -2147220503;   // 0x800403E9

// The open database; error 91 when none is open.
jet::Database& openDatabaseOf(const DaoDatabase& database);

// Opens the file at path (the network share rewritten to its local folder) into database. A missing
// file raises kDaoOpenError whatever raise says; a file the reader refuses raises it when raise is
// true, and otherwise gives the reader's description. Empty when open.
std::string DAO_Open(DaoDatabase& database, std::string path, bool raise, const NetworkShare& share);

// Opens query into recordset, opening path first when no database is open; a refused query
// raises kDaoSqlError. Empty when open.
std::string DAO_OpenRs(DaoDatabase& database, DaoRecordset& recordset, const std::string& path,
                       const std::string& query, const NetworkShare& share);

// The first column of the first row of query (a NULL included), or nothing when the query fails or
// gives no row; the failure is shown on show, unless it is null, in a box titled "DAO_SQL2Value".
std::optional<jet::Value> DAO_SQL2Value(DaoDatabase& database, const std::string& query,
                                        ui::UserInterface* show);

std::optional<jet::Value> DAO_SQLMax(DaoDatabase& database, const std::string& table,
                                     const std::string& column, ui::UserInterface* show);

// The language columns of a table: every column not named exactly "id", in table order.
std::vector<std::string> languageColumns(const jet::TableDef& definition);

// Fills list with the column names of table in table order, except a column named exactly "id".
// Empty when done, else the failure's description (the list keeps what was added).
std::string DAO_ListColumns(DaoDatabase& database, const std::string& table, ListControl& list);

}  // namespace fz
