#include "runs/database_table.h"

#include "base/app_error.h"
#include "base/component_name.h"

namespace fz {

namespace {

DatabaseTableOpener& openerSlot() {
    static DatabaseTableOpener opener = nullptr;
    return opener;
}

}  // namespace

std::unique_ptr<DatabaseTable> DatabaseTable::open(host::DatabaseSource& source) {
    const DatabaseTableOpener opener = openerSlot();
    if (!opener)
        throw AppError(errc::InvalidProcedureCall, kComponentName,
                       runtimeErrorDescription(errc::InvalidProcedureCall) +
                           ": the database clients are not part of this program");
    return opener(source);
}

void provideDatabaseTables(DatabaseTableOpener opener) {
    openerSlot() = opener;
}

}  // namespace fz
