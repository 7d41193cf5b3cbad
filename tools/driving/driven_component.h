// The component on real widgets over the GDAL host, its map empty until shapefiles are added.
#pragma once

#include <memory>
#include <string>

#include "dialog/component_context.h"
#include "dialog/qt/qt_windows.h"
#include "platform/gis/gis_application.h"
#include "platform/sys/locale.h"
#include "platform/ui/qt_user_interface.h"

namespace fz::driving {

struct DrivenComponent {
    DrivenComponent(std::unique_ptr<sys::Locale> locale, const std::string& language);

    // The shapefile as a layer of the focus map; returns the layer's name.
    std::string add(const std::string& shapefile);

    ui::QtUserInterface screen;
    qt::QtWindows windows{screen};
    std::unique_ptr<sys::Locale> locale;
    ComponentContext context;
    std::shared_ptr<gis::GisApplication> host = std::make_shared<gis::GisApplication>();
};

}  // namespace fz::driving
