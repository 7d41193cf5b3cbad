// The focus map.
#include "platform/qgis/qgis_map.h"

#include <qgslayertree.h>
#include <qgsproject.h>
#include <qgsvectorlayer.h>

#include <stdexcept>
#include <vector>

#include "platform/gis/layer_list.h"
#include "platform/qgis/qgis_host_error.h"
#include "platform/qgis/qgis_layers.h"

namespace fz::qgis {

namespace {

void collect(const QgsLayerTreeGroup& group, const com::Guid& type, bool recursive,
             std::vector<std::shared_ptr<host::Layer>>& found) {
    const QList<QgsLayerTreeNode*> children = group.children();
    for (QgsLayerTreeNode* child : children) {
        if (auto layer = layerOfNode(*child); layer && layer->queryInterface(type))
            found.push_back(std::move(layer));
        if (recursive && QgsLayerTree::isGroup(child))
            collect(*QgsLayerTree::toGroup(child), type, recursive, found);
    }
}

}  // namespace

QgisMap::QgisMap(QgsProject& project) : m_project(&project) {
    using Events = host::MapActiveViewEvents;
    auto fire = [this](void (Events::*event)()) { return [this, event] { m_sinks.fire(event); }; };
    m_signals.setObjectName(QStringLiteral("Sarvik_fuzzy map events"));
    QgsLayerTree* tree = project.layerTreeRoot();
    QObject::connect(tree, &QgsLayerTreeNode::addedChildren, &m_signals, fire(&Events::ItemAdded));
    QObject::connect(tree, &QgsLayerTreeNode::removedChildren, &m_signals, fire(&Events::ItemDeleted));
    QObject::connect(tree, &QgsLayerTree::layerOrderChanged, &m_signals, fire(&Events::ItemReordered));
    QObject::connect(&project, &QgsProject::layersAdded, &m_signals, fire(&Events::ContentsChanged));
    QObject::connect(&project, &QgsProject::layersRemoved, &m_signals, fire(&Events::ContentsChanged));
    QObject::connect(&project, &QgsProject::removeAll, &m_signals, fire(&Events::ContentsCleared));
    QObject::connect(&project, &QgsProject::crsChanged, &m_signals, fire(&Events::SpatialReferenceChanged));
}

QgsLayerTree& QgisMap::root() const {
    if (!m_project)
        throw qgisError(gis::hosterr::NotFound, "The project is closed");
    return *m_project->layerTreeRoot();
}

int32_t QgisMap::layerCount() {
    return static_cast<int32_t>(root().children().size());
}

std::shared_ptr<host::Layer> QgisMap::layer(int32_t index) {
    const QList<QgsLayerTreeNode*> children = root().children();
    if (index < 0 || index >= children.size())
        throw qgisError(gis::hosterr::OutOfRange,
                        "The map has no layer at position " + std::to_string(index));
    auto layer = layerOfNode(*children[index]);
    if (!layer)
        throw qgisError(gis::hosterr::NotFound,
                        "The map's entry at position " + std::to_string(index) + " is not a layer");
    return layer;
}

std::unique_ptr<host::EnumLayer> QgisMap::layers(const std::string& typeId, bool recursive) {
    com::Guid type;
    try {
        type = com::Guid(typeId);
    } catch (const std::invalid_argument&) {
        throw qgisError(gis::hosterr::InvalidArgument, "\"" + typeId + "\" is not an interface identifier");
    }
    std::vector<std::shared_ptr<host::Layer>> found;
    collect(root(), type, recursive, found);
    return std::make_unique<gis::LayerList>(std::move(found));
}

void QgisMap::addLayer(std::shared_ptr<host::Layer> layer) {
    auto* featureLayer = dynamic_cast<QgisFeatureLayer*>(layer.get());
    if (!featureLayer)
        throw qgisError(gis::hosterr::InvalidArgument, "Only a new feature layer can be added to the map");
    QgsLayerTree& tree = root();
    std::unique_ptr<QgsVectorLayer> vector(featureLayer->createVectorLayer());
    if (!m_project->addMapLayer(vector.get(), false))
        throw qgisError(gis::hosterr::BadData, "QGIS refused the layer " + featureLayer->name());
    tree.addLayer(vector.release());
}

}  // namespace fz::qgis
