// The document's maps and events.
#include "platform/gis/map_document.h"

#include <algorithm>

#include "platform/gis/host_error.h"

namespace fz::gis {

MapDocument::MapDocument() : m_maps{std::make_shared<GisMap>("Layers")}, m_focus(m_maps.front()) {}

std::shared_ptr<GisMap> MapDocument::addMap(const std::string& name) {
    auto map = std::make_shared<GisMap>(name);
    m_maps.push_back(map);
    m_sinks.fire(&host::DocumentEvents::MapsChanged);
    return map;
}

void MapDocument::setFocusMap(const std::shared_ptr<GisMap>& map) {
    if (std::find(m_maps.begin(), m_maps.end(), map) == m_maps.end())
        throw hostError(hosterr::InvalidArgument, "The map is not one of the document's maps");
    if (map == m_focus)
        return;
    const auto old = m_focus;
    m_focus = map;
    old->sinks().fire(&host::MapActiveViewEvents::FocusMapChanged);
}

void MapDocument::newDocument() {
    replace({std::make_shared<GisMap>("Layers")}, &host::DocumentEvents::NewDocument);
}

void MapDocument::openDocument(std::vector<std::shared_ptr<GisMap>> maps) {
    if (maps.empty() || std::find(maps.begin(), maps.end(), nullptr) != maps.end())
        throw hostError(hosterr::InvalidArgument, "A document needs at least one map");
    replace(std::move(maps), &host::DocumentEvents::OpenDocument);
}

void MapDocument::replace(std::vector<std::shared_ptr<GisMap>> maps, bool (host::DocumentEvents::*event)()) {
    m_sinks.fire(&host::DocumentEvents::BeforeCloseDocument);
    m_sinks.fire(&host::DocumentEvents::CloseDocument);
    const auto old = m_focus;
    m_maps = std::move(maps);
    m_focus = m_maps.front();
    m_sinks.fire(event);
    old->sinks().fire(&host::MapActiveViewEvents::FocusMapChanged);
}

}  // namespace fz::gis
