// The component's one C entry point for other programs: hands out its creatable classes by
// programmatic identifier. Never throws.
#include <memory>

#include "host/component_classes.h"

// A new std::shared_ptr<fz::com::Unknown> that the caller deletes, or nullptr for an identifier the
// component does not know.
extern "C" __attribute__((visibility("default"))) void* Sarvik_fuzzy_CreateObject(const char* progId) {
    if (!progId)
        return nullptr;
    try {
        auto object = fz::host::componentClasses().create(progId);
        return object ? new std::shared_ptr<fz::com::Unknown>(std::move(object)) : nullptr;
    } catch (...) {
        return nullptr;
    }
}
