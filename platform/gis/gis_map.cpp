// Maps and their layer enumeration.
#include "platform/gis/gis_map.h"

#include <stdexcept>

#include "platform/gis/group_layer.h"
#include "platform/gis/host_error.h"
#include "platform/gis/layer_list.h"

namespace fz::gis {

namespace {

void collect(const std::vector<std::shared_ptr<host::Layer>>& layers, const com::Guid& type, bool recursive,
             std::vector<std::shared_ptr<host::Layer>>& found) {
    for (const auto& layer : layers) {
        if (layer->queryInterface(type))
            found.push_back(layer);
        if (const auto* group = dynamic_cast<const GroupLayer*>(layer.get()); group && recursive)
            collect(group->members(), type, recursive, found);
    }
}

}  // namespace

std::shared_ptr<host::Layer> GisMap::layer(int32_t index) {
    if (index < 0 || index >= layerCount())
        throw hostError(hosterr::OutOfRange,
                        "The map " + m_name + " has no layer at position " + std::to_string(index));
    return m_layers[static_cast<std::size_t>(index)];
}

std::unique_ptr<host::EnumLayer> GisMap::layers(const std::string& typeId, bool recursive) {
    com::Guid type;
    try {
        type = com::Guid(typeId);
    } catch (const std::invalid_argument&) {
        throw hostError(hosterr::InvalidArgument, "\"" + typeId + "\" is not an interface identifier");
    }
    std::vector<std::shared_ptr<host::Layer>> found;
    collect(m_layers, type, recursive, found);
    return std::make_unique<LayerList>(std::move(found));
}

void GisMap::addLayer(std::shared_ptr<host::Layer> layer) {
    if (!layer)
        throw hostError(hosterr::InvalidArgument, "No layer was given to add to the map " + m_name);
    m_layers.push_back(std::move(layer));
    m_sinks.fire(&host::MapActiveViewEvents::ItemAdded);
}

}  // namespace fz::gis
