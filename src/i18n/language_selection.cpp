#include "i18n/language_selection.h"

#include <exception>

#include "i18n/file_functions.h"
#include "i18n/language_setting.h"
#include "platform/sys/paths.h"

namespace fz {

void startLanguage(clsResourceMDB& texts, const std::optional<std::string>& code,
                   const std::string& installationFolder, ui::UserInterface& ui) {
    try {
        const std::string language = code ? *code : storedLanguage();
        texts.dbName = sys::joinPath(installationFolder, "text.mdb");
        if (!FileExists(texts.dbName, &ui)) {
            return;
        }
        texts.TableName = "tblText";
        texts.LanguageCode(language);
        std::string useDbName;
        texts.DbOpen(useDbName, true);
        texts.FontId = 1;
        texts.LoadResData();
    } catch (const std::exception&) {
        ui.messageBox("The language initialisation failed. The program cannot be used.", ui::Icon::Critical);
    }
}

void switchLanguage(clsResourceMDB& texts, const std::string& chosen) {
    if (chosen != texts.LanguageCode()) {
        texts.LanguageCode(chosen.empty() ? "fr" : chosen);
        texts.LoadResData();
    }
}

}  // namespace fz
