#include "tools/driving/driven_component.h"

#include "platform/gis/feature_layer.h"
#include "platform/gis/source_kind.h"

namespace fz::driving {

DrivenComponent::DrivenComponent(std::unique_ptr<sys::Locale> locale_, const std::string& language)
    : locale(std::move(locale_)), context(screen, windows, *locale) {
    context.runLanguage = language;
    context.HostApplication = host;
}

std::string DrivenComponent::add(const std::string& shapefile) {
    // A GeoPackage's only layer is worked like a shapefile's.
    auto layer = gis::sourceKindOf(shapefile).road == gis::SourceKind::Road::GeoPackage
                     ? gis::openDatabaseLayer(shapefile, "")
                     : gis::openShapefileLayer(shapefile);
    host->mapDocument()->focusGisMap()->addLayer(layer);
    return layer->name();
}

}  // namespace fz::driving
