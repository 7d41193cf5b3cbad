// The component's description.
#include "host/component_description.h"

#include <exception>

#include "i18n/installation_folder.h"
#include "i18n/language_setting.h"
#include "i18n/resource_mdb.h"
#include "platform/sys/paths.h"
#include "platform/ui/user_interface.h"

namespace fz::host {

namespace {

constexpr int16_t kDialogCaption = 119;
constexpr const char* kDesignedCaption = "Définition d'un critère de classification souple";

}  // namespace

std::string componentDescription() {
    // The host asks before any window of ours may speak: what the text store would show is dropped.
    ui::RecordingUserInterface silent;
    const ui::ScopedUserInterface scoped(silent);
    try {
        clsResourceMDB texts;
        texts.dbName = sys::joinPath(installationFolder(), "text.mdb");
        texts.TableName = "tblText";
        texts.LanguageCode(storedLanguage());
        std::string dbName;
        texts.DbOpen(dbName);
        texts.LoadResData();
        const std::string caption = texts.ResourceString(kDialogCaption);
        texts.DbClose();
        if (!caption.empty())
            return caption;
    } catch (const std::exception&) {
    }
    return kDesignedCaption;
}

}  // namespace fz::host
