#include "platform/ui/compiled_resources.h"

#include <QString>

#include <string>

#include "base/app_error.h"

// Qt's resource registration lives in the global namespace.
static void registerCompiledResources() {
    Q_INIT_RESOURCE(sarvik_fuzzy);
}

namespace fz::ui {

namespace {

// Error 326, a resource that the component does not hold.
AppError resourceNotFound(const std::string& identifier) {
    return AppError(errc::ResourceNotFound, kComponentName,
                    "Resource with identifier '" + identifier + "' not found");
}

}  // namespace

void ensureResources() {
    static const bool registered = (registerCompiledResources(), true);
    (void)registered;
}

QPixmap resourcePicture(int id) {
    ensureResources();
    QPixmap picture;
    if (!picture.load(QStringLiteral(":/bitmaps/%1.bmp").arg(id)))
        throw resourceNotFound(std::to_string(id));
    return picture;
}

}  // namespace fz::ui
