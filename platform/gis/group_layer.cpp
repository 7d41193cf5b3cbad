// Group layers.
#include "platform/gis/group_layer.h"

#include "platform/gis/host_error.h"

namespace fz::gis {

void GroupLayer::add(std::shared_ptr<host::Layer> member) {
    if (!member)
        throw hostError(hosterr::InvalidArgument, "No layer was given to add to the group " + m_name);
    m_members.push_back(std::move(member));
}

}  // namespace fz::gis
