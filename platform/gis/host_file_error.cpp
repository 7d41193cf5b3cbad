#include "platform/gis/host_file_error.h"

#include <cerrno>
#include <cstring>

#include "platform/gis/host_error.h"

namespace fz::gis {

namespace {

const char* verb(sys::FileOp op) {
    switch (op) {
        case sys::FileOp::Open:
            return "open";
        case sys::FileOp::Create:
            return "create";
        case sys::FileOp::Read:
            return "read";
        case sys::FileOp::Replace:
            return "replace";
        case sys::FileOp::Remove:
            return "remove";
        case sys::FileOp::KeepMode:
            return "set the permissions of";
        default:
            return "write";
    }
}

}  // namespace

AppError hostFileError(sys::FileOp op, const std::string& path, int err) {
    int32_t code = hosterr::IoFailed;
    if (err == ENOENT || err == ENOTDIR)
        code = hosterr::NotFound;
    if (err == EACCES || err == EPERM || err == EROFS)
        code = hosterr::ReadOnly;
    return hostError(code, std::string("Cannot ") + verb(op) + " " + path + ": " + std::strerror(err));
}

}  // namespace fz::gis
