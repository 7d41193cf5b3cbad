#include "apps/fuzzycrit/layer_source.h"

#include "apps/fuzzycrit/options.h"
#include "platform/gis/feature_layer.h"
#include "platform/gis/source_kind.h"

namespace fz::cli {

std::shared_ptr<host::Layer> openLayer(const LayerSource& source) {
    const gis::SourceKind kind = gis::sourceKindOf(source.source);
    switch (kind.road) {
        case gis::SourceKind::Road::Shapefile:
            if (source.layer)
                throw UsageError(
                    "--layer names a table of a GeoPackage or PostGIS source, not of a shapefile");
            return gis::openShapefileLayer(source.source);
        case gis::SourceKind::Road::GeoPackage:
        case gis::SourceKind::Road::PostGis:
            return gis::openDatabaseLayer(source.source, source.layer.value_or(""));
        case gis::SourceKind::Road::Other:
            break;
    }
    throw SourceRefusal(source.source, kind.name);
}

}  // namespace fz::cli
