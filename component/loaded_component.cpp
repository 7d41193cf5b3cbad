// The loaded component's context and what it works with.
#include "component/loaded_component.h"

#include <memory>

#include "base/app_error.h"
#include "platform/sys/environment_locale.h"
#include "platform/ui/qt_user_interface.h"

namespace fz {

namespace {

// The criterion dialog's Qt windows are not part of the component yet: none can be made, and the
// context's showCriterionDialog stays empty.
class NoWindows final : public Windows {
  public:
    frm_display_fzy& metadataWindow() override { throw runtimeError(errc::ObjectNotSet); }
    Statistiques& statisticsWindow() override { throw runtimeError(errc::ObjectNotSet); }
};

struct LoadedComponent {
    ui::QtUserInterface ui;
    NoWindows windows;
    std::unique_ptr<sys::Locale> locale = sys::localeFromEnvironment();
    ComponentContext context{ui, windows, *locale};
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
