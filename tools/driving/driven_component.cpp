#include "tools/driving/driven_component.h"

#include "platform/gis/feature_layer.h"

namespace fz::driving {

DrivenComponent::DrivenComponent(std::unique_ptr<sys::Locale> locale_, const std::string& language)
    : locale(std::move(locale_)), context(screen, windows, *locale) {
    context.runLanguage = language;
    context.HostApplication = host;
}

std::string DrivenComponent::add(const std::string& shapefile) {
    auto layer = gis::openShapefileLayer(shapefile);
    host->mapDocument()->focusGisMap()->addLayer(layer);
    return layer->name();
}

}  // namespace fz::driving
