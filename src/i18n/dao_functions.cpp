// The database functions over the desktop-database reader.
#include "i18n/dao_functions.h"

#include "base/app_error.h"
#include "i18n/file_functions.h"

namespace fz {
namespace {

constexpr const char* kCrLf = "\r\n";

}  // namespace

jet::Database& openDatabaseOf(const DaoDatabase& database) {
    if (!database) {
        throw runtimeError(errc::ObjectNotSet);
    }
    return *database;
}

std::string DAO_Open(DaoDatabase& database, std::string path, bool raise, const NetworkShare& share) {
    path = share.map(path);
    if (!FileExists(path, nullptr)) {
        throw AppError(kDaoOpenError, "DAO_Open", "Database not found:" + std::string(kCrLf) + path);
    }
    try {
        database = jet::openDatabase(path);
    } catch (const AppError& e) {
        if (!raise) {
            return e.description();
        }
        throw AppError(kDaoOpenError, "DAO_Open", "Error open database:" + std::string(kCrLf) + path);
    }
    return {};
}

std::string DAO_OpenRs(DaoDatabase& database, DaoRecordset& recordset, const std::string& path,
                       const std::string& query, const NetworkShare& share) {
    if (!database) {
        DAO_Open(database, path, false, share);
    }
    try {
        recordset = openDatabaseOf(database).openRecordset(query);
    } catch (const AppError& e) {
        throw AppError(kDaoSqlError, "DAO_OpenRs",
                       "Error SQL:" + query + kCrLf + "on database" + kCrLf + path + kCrLf +
                           "Error: " + e.description());
    }
    return {};
}

std::optional<jet::Value> DAO_SQL2Value(DaoDatabase& database, const std::string& query,
                                        ui::UserInterface* show) {
    DaoRecordset recordset;
    try {
        recordset = openDatabaseOf(database).openRecordset(query);
        jet::Value value = recordset->field(0);
        recordset->close();
        return value;
    } catch (const AppError& e) {
        if (show) {
            show->messageBox(e.description() + kCrLf + "SQL=" + query, ui::Icon::Critical, "DAO_SQL2Value");
        }
        if (recordset) {
            try {
                recordset->close();
            } catch (const AppError&) {
                // Closing is tidying up; the failure has been told already.
            }
        }
        return std::nullopt;
    }
}

std::optional<jet::Value> DAO_SQLMax(DaoDatabase& database, const std::string& table,
                                     const std::string& column, ui::UserInterface* show) {
    return DAO_SQL2Value(database, "SELECT max(" + column + ") FROM " + table, show);
}

std::vector<std::string> languageColumns(const jet::TableDef& definition) {
    std::vector<std::string> columns;
    for (const std::string& name : definition.fieldNames) {
        if (name != "id") {
            columns.push_back(name);
        }
    }
    return columns;
}

std::string DAO_ListColumns(DaoDatabase& database, const std::string& table, ListControl& list) {
    try {
        const jet::TableDef definition = openDatabaseOf(database).tableDef(table);
        list.clear();
        for (const std::string& name : languageColumns(definition)) {
            list.addItem(name);
        }
        return {};
    } catch (const AppError& e) {
        return e.description();
    }
}

}  // namespace fz
