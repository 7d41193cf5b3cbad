// LAYER as the dialog would hold it: a shapefile opened as the only layer of a fresh map of our
// GIS host, chosen in the layer list, with its numeric attributes listed.
#pragma once

#include <string>
#include <vector>

namespace fz::cli {

// Installs a fresh host application as HostApplication, opens shpPath as its only layer (named after
// the file's base name) and chooses it: CurrentLayerIndex 0, CurrentShapefileName the layer's name,
// CurrentDirectory its workspace path. Returns the attributes Lst_fields would then list, in table
// order. A file the host cannot open is an AppError.
std::vector<std::string> chooseLayer(const std::string& shpPath);

// field as selected in that list; a UsageError when the list does not offer it.
const std::string& selectField(const std::vector<std::string>& listed, const std::string& field);

}  // namespace fz::cli
