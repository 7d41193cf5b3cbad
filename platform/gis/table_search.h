// A feature class whose rows a layer of ours reads for the host (GisFeatureLayer::search).
#pragma once

#include <memory>

#include "platform/host/host_interfaces.h"

namespace fz::gis {

class TableSearch {
  public:
    // A read-only pass over every row.
    virtual std::unique_ptr<host::Cursor> search() = 0;

  protected:
    ~TableSearch() = default;
};

}  // namespace fz::gis
