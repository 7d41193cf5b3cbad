// The class factory.
#include "platform/com/class_factory.h"

#include <stdexcept>

namespace fz::com {

void ClassFactory::add(std::string progId, Create create) {
    const std::string id = progId;
    if (!m_classes.emplace(std::move(progId), std::move(create)).second)
        throw std::logic_error("two classes are registered as " + id);
}

std::shared_ptr<Unknown> ClassFactory::create(std::string_view progId) const {
    const auto found = m_classes.find(progId);
    return found == m_classes.end() ? nullptr : found->second();
}

}  // namespace fz::com
