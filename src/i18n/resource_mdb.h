// The store of localised texts: opens the text database, loads the texts of one language, hands
// them out by number, applies them to forms, lists the languages and keeps the user's choice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "i18n/dao_functions.h"
#include "i18n/network_share.h"
#include "i18n/translatable.h"
#include "platform/sys/locale.h"
#include "platform/ui/user_interface.h"

namespace fz {

class clsResourceMDB {
  public:
    // Its messages go to ui; numbers in a text column are written in the user's locale; a database
    // on the network share is opened through its mount point.
    clsResourceMDB(ui::UserInterface& ui, const sys::Locale& locale, NetworkShare share = {})
        : m_ui(ui), m_locale(locale), m_share(std::move(share)) {}

    std::string dbName;
    std::string TableName;
    int16_t FontId = 0;    // number of the text that names the font; 0: no font
    std::string FontName;  // font given to translated controls; empty: none

    // Setting the code loads nothing.
    void LanguageCode(std::string vData) { m_languageCode = std::move(vData); }
    const std::string& LanguageCode() const { return m_languageCode; }

    // The loaded text of that number; empty outside the loaded numbers or before any load.
    std::string ResourceString(int16_t id) const;
    // Loads every text of the current language; its failures are told in boxes, never raised.
    void LoadResData();
    // FontName from the text numbered iFontId (or FontId when 0); a number beyond the loaded texts raises.
    void SetFontFromDb(int16_t iFontId = 0);
    void DbClose();

    void db(DaoDatabase database) { m_db = std::move(database); }
    jet::Database* db() const { return m_db.get(); }

    // Opens sDBName, or dbName when sDBName is empty (sDBName then receives it); a failure raises,
    // whatever bShowErrors says. Empty when open.
    std::string DbOpen(std::string& sDBName, bool bShowErrors = false);

    // Applies the texts to the form's caption and its controls according to their tags.
    void LoadFormLanguageText(TranslatableForm& frm, bool bSetFontToFormFont = false) const;
    // Fills the list with the language codes, in the order of the table's columns.
    std::string FillLanguageList(ListControl& listLang);
    // Stores LanguageCode as the user's chosen language.
    void SaveLangSetting() const;

  private:
    void loadTexts(DaoRecordset& recordset);
    std::string languageColumn() const;
    void applyTag(TranslatableControl& control, bool bSetFontToFormFont) const;

    ui::UserInterface& m_ui;
    const sys::Locale& m_locale;
    NetworkShare m_share;
    DaoDatabase m_db;
    std::string m_languageCode;
    std::vector<std::string> m_texts;  // numbered from 0 to the highest text number
};

}  // namespace fz
