// The installation's network share. A database that lies on the share is opened through the local
// folder that mounts it (on Windows, drive w:). Both are settings of the installation, in
// Sarvik_fuzzy.ini beside the component:
//     [network]
//     SharePath=//host/share
//     MountPoint=/mnt/share
// Both are empty unless set, and while either is empty no path is rewritten.
#pragma once

#include <string>

namespace fz {

struct NetworkShare {
    std::string NetworkSharePath;
    std::string mountPoint;

    // The share named in the installation settings of installationFolder.
    static NetworkShare ofInstallation(const std::string& installationFolder);

    // path with every occurrence of the share (exact, case-sensitive) replaced by its mount point.
    std::string map(std::string path) const;
};

}  // namespace fz
