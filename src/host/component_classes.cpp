// Registering the command and the root menu.
#include "host/component_classes.h"

#include "host/clsRequêteSouple.h"
#include "host/menu_requeteur.h"

namespace fz::host {

const com::ClassFactory& componentClasses() {
    static const com::ClassFactory classes = [] {
        com::ClassFactory factory;
        factory.add(kCommandProgId, [] { return std::make_shared<clsRequêteSouple>(); });
        factory.add(kMenuProgId, [] { return std::make_shared<menu_requeteur>(); });
        return factory;
    }();
    return classes;
}

}  // namespace fz::host
