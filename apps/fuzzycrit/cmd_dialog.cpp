#include "apps/fuzzycrit/cmd_dialog.h"

#include "apps/fuzzycrit/layer_source.h"
#include "platform/gis/source_kind.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "apps/fuzzycrit/commands.h"
#include "apps/fuzzycrit/options.h"
#include "base/app_error.h"
#include "dialog/component_context.h"
#include "dialog/mainprog.h"
#include "dialog/qt/qt_frm_ress.h"
#include "dialog/qt/qt_windows.h"
#include "errors/error_report.h"
#include "platform/gis/feature_layer.h"
#include "platform/gis/gis_application.h"
#include "platform/sys/environment_locale.h"
#include "platform/ui/qt_user_interface.h"

namespace fz::cli {

namespace {

// Qt stops the process when it finds no screen to open windows on; say so before.
bool screenAvailable() {
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

// The component as the command has it inside the map application: the user's screen and the
// windows on Qt widgets.
struct DialogSession {
    ui::QtUserInterface screen;
    qt::QtWindows windows{screen};
    std::unique_ptr<sys::Locale> locale = sys::localeFromEnvironment();
    ComponentContext context{screen, windows, *locale};
};

}  // namespace

int runDialogCommand(std::span<const char* const> args, int& argc, char** argv) {
    const Options options = parseOptions(args, kLang | kLayer, 0);
    if (!screenAvailable()) {
        std::fputs("fuzzycrit: dialog needs a screen: DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM\n", stderr);
        return kExitFailure;
    }
    QApplication application(argc, argv);
    qt::QtFrmRess frm_ress;
    QApplication::setWindowIcon(QIcon(frm_ress.Picture1()));

    DialogSession session;
    session.context.runLanguage = options.lang;
    try {
        auto host = std::make_shared<gis::GisApplication>();
        // --layer names the table of each GeoPackage or PostGIS source.
        for (const std::string& layer : options.positional) {
            const bool database = gis::sourceKindOf(layer).road != gis::SourceKind::Road::Shapefile;
            try {
                host->mapDocument()->focusGisMap()->addLayer(
                    openLayer({layer, database ? options.layer : std::nullopt}));
            } catch (const SourceRefusal& refusal) {
                throw UsageError(refusal.source + " is a " + refusal.kind +
                                 " source: a layer is a shapefile, a GeoPackage layer or a PostGIS table");
            }
        }
        session.context.HostApplication = host;
        Mainprog(session.context);
        return kExitDone;
    } catch (...) {
        const AppError error = caughtError();
        ErrorReport(session.context.reportChannel(), error, "fuzzycrit", "dialog", true, error.line(), "", 0,
                    true);
        return kExitFailure;
    }
}

}  // namespace fz::cli
