// The project-wide variables through which the command and the dialog's handlers share the host
// and the user's current choices. They start empty when the component is loaded and keep their
// values while it stays loaded, across closings of the dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/host_interfaces.h"

namespace fz {

// The application through which every host operation of the dialog starts; set by the command.
inline std::shared_ptr<host::Application> HostApplication;
inline int16_t CurrentShape = 0;
inline std::string CurrentShapefileName;
inline std::string CurrentDirectory;
inline int32_t CurrentLayerIndex = 0;
inline std::string AddedShapefileDirectory;
inline std::string AddedShapefileName;

}  // namespace fz
