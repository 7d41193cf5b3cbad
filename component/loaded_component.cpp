// The loaded component's context and what it works with.
#include "component/loaded_component.h"

#include <memory>

#include "dialog/mainprog.h"
#include "dialog/qt/qt_windows.h"
#include "platform/sys/environment_locale.h"
#include "platform/ui/qt_user_interface.h"

namespace fz {

namespace {

// The criterion dialog and its windows on Qt widgets; the command's click shows the dialog.
struct LoadedComponent {
    ui::QtUserInterface ui;
    qt::QtWindows windows{ui};
    std::unique_ptr<sys::Locale> locale = sys::localeFromEnvironment();
    ComponentContext context{ui, windows, *locale};

    LoadedComponent() {
        context.showCriterionDialog = [](ComponentContext& shown) { Mainprog(shown); };
    }
};

LoadedComponent& theComponent() {
    static LoadedComponent component;
    return component;
}

}  // namespace

ComponentContext& loadedComponent() {
    return theComponent().context;
}

ui::QtUserInterface& loadedComponentScreen() {
    return theComponent().ui;
}

}  // namespace fz
