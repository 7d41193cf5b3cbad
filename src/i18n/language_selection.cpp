#include "i18n/language_selection.h"

#include <exception>
#include <limits>
#include <optional>

#include "base/app_error.h"
#include "errors/error_report.h"
#include "i18n/file_functions.h"
#include "i18n/installation_folder.h"
#include "i18n/language_setting.h"
#include "i18n/text_resources.h"
#include "platform/sys/paths.h"
#include "platform/ui/user_interface.h"

namespace fz {
namespace {

clsResourceMDB& textResources() {
    if (!TextResources) {
        throw runtimeError(errc::ObjectNotSet);
    }
    return *TextResources;
}

void startLanguage(const std::optional<std::string>& givenCode) {
    TextResources.reset();
    TextResources = std::make_unique<clsResourceMDB>();
    clsResourceMDB& texts = *TextResources;
    try {
        const std::string code = givenCode ? *givenCode : storedLanguage();
        texts.dbName = sys::joinPath(installationFolder(), "text.mdb");
        if (!FileExists(texts.dbName, true)) {
            return;
        }
        texts.TableName = "tblText";
        texts.LanguageCode(code);
        std::string useDbName;
        texts.DbOpen(useDbName, true);
        texts.FontId = 1;
        texts.LoadResData();
    } catch (const std::exception&) {
        ui::userInterface().messageBox("The language initialisation failed. The program cannot be used.",
                                       ui::Icon::Critical);
    }
}

}  // namespace

void InitLanguage() {
    startLanguage(std::nullopt);
}

void InitRunLanguage(const std::string& code) {
    startLanguage(code.empty() ? std::nullopt : std::optional<std::string>(code));
}

void FillLanguageCombo(ListControl& listlang1) {
    try {
        clsResourceMDB& texts = textResources();
        texts.FillLanguageList(listlang1);
        SelectListItem(listlang1, texts.LanguageCode());
    } catch (const AppError&) {
        // The list stays as filled so far; the dialog opens all the same.
    }
}

int16_t SelectListItem(ListControl& list, const std::string& text) {
    int16_t result = -1;
    try {
        const int count = list.count();
        for (int index = 0; index < count; ++index) {
            if (list.item(index) == text) {
                if (index > std::numeric_limits<int16_t>::max()) {
                    throw runtimeError(errc::Overflow);
                }
                list.select(index);
                result = static_cast<int16_t>(index);
                break;
            }
        }
    } catch (const AppError&) {
        // The result reached so far stands.
    }
    return result;
}

void listlang1_Click(ListControl& listlang1, TranslatableForm& frm_back) {
    if (listlang1.count() == 0) {
        return;
    }
    try {
        clsResourceMDB& texts = textResources();
        const std::string chosen = listlang1.text();
        if (chosen != texts.LanguageCode()) {
            texts.LanguageCode(chosen.empty() ? "fr" : chosen);
            texts.LoadResData();
        }
        texts.LoadFormLanguageText(frm_back, false);
        texts.SaveLangSetting();
    } catch (const AppError& e) {
        ErrorReport(e, "frm_back", "listLang1_Click", true, e.line(), "", 0, true);
    }
}

}  // namespace fz
