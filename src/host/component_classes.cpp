// Registering the command and the root menu.
#include "host/component_classes.h"

#include "host/clsRequêteSouple.h"
#include "host/menu_requeteur.h"

namespace fz::host {

com::ClassFactory componentClasses(ComponentContext& context) {
    com::ClassFactory factory;
    factory.add(kCommandProgId, [&context] { return std::make_shared<clsRequêteSouple>(context); });
    factory.add(kMenuProgId, [] { return std::make_shared<menu_requeteur>(); });
    return factory;
}

}  // namespace fz::host
