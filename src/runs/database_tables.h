// The two kinds of database table behind DatabaseTable::open, over the clients linked in.
#pragma once

#include <memory>
#include <string>

#include "metadata/database_record.h"
#include "runs/database_table.h"

namespace fz {

std::unique_ptr<DatabaseTable> openGeoPackageTable(const std::string& path, const std::string& table);
std::unique_ptr<DatabaseTable> openPostgisTable(const std::string& conninfo, const std::string& schema,
                                                const std::string& table);
// The one of the kind of source.
std::unique_ptr<DatabaseTable> openLinkedTable(host::DatabaseSource& source);

}  // namespace fz
