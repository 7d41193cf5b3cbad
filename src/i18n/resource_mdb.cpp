// The text store. Loading and applying go step by step, in a fixed order, since forms and
// callers rely on what an interrupted load leaves behind.
#include "i18n/resource_mdb.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

#include "base/app_error.h"
#include "i18n/language_setting.h"
#include "platform/sys/text_case.h"
#include "util/blanks.h"
#include "util/tagged_text.h"

namespace fz {
namespace {

constexpr const char* kLoadTitle = "clsResourceMDB-LoadREsData";

bool fitsInt16(double value) {
    return value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max();
}

// A cell as a 16-bit whole number, rounding half to even as the platform's conversion does.
int16_t toInt16(const jet::Value& value) {
    return std::visit(
        [](const auto& cell) -> int16_t {
            using Cell = std::decay_t<decltype(cell)>;
            if constexpr (std::is_same_v<Cell, std::monostate>) {
                throw runtimeError(errc::InvalidUseOfNull);
            } else if constexpr (std::is_same_v<Cell, std::string>) {
                throw runtimeError(errc::TypeMismatch);
            } else {
                const double whole = std::nearbyint(static_cast<double>(cell));
                if (!fitsInt16(whole)) {
                    throw runtimeError(errc::Overflow);
                }
                return static_cast<int16_t>(whole);
            }
        },
        value);
}

std::string toText(const jet::Value& value, const sys::Locale& locale) {
    return std::visit(
        [&](const auto& cell) -> std::string {
            using Cell = std::decay_t<decltype(cell)>;
            if constexpr (std::is_same_v<Cell, std::monostate>) {
                throw runtimeError(errc::InvalidUseOfNull);
            } else if constexpr (std::is_same_v<Cell, std::string>) {
                return cell;
            } else if constexpr (std::is_same_v<Cell, double>) {
                return locale.formatDouble(cell);
            } else {
                return std::to_string(cell);
            }
        },
        value);
}

// A column name as the engine reads it in brackets, where "]]" stands for "]".
std::string bracketed(std::string_view name) {
    std::string quoted = "[";
    for (const char c : name) {
        quoted += c;
        if (c == ']') {
            quoted += ']';
        }
    }
    return quoted + "]";
}

// The whole value of a tag that reads as a number, when it fits 16 bits.
std::optional<int16_t> tagNumber(std::string_view tag) {
    tag = trimBlanks(tag);
    if (!tag.empty() && tag.front() == '+') {
        tag.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), value);
    if (tag.empty() || error != std::errc() || end != tag.data() + tag.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    const double whole = std::trunc(value);
    if (!fitsInt16(whole)) {
        return std::nullopt;
    }
    return static_cast<int16_t>(whole);
}

}  // namespace

std::string clsResourceMDB::ResourceString(int16_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= m_texts.size()) {
        return {};
    }
    return m_texts[static_cast<std::size_t>(id)];
}

void clsResourceMDB::LoadResData() {
    DaoRecordset recordset;
    try {
        loadTexts(recordset);
    } catch (const AppError& e) {
        m_ui.messageBox(e.description(), ui::Icon::Critical, kLoadTitle);
    }
    if (recordset) {
        try {
            recordset->close();
        } catch (const AppError&) {
            // The texts are in memory; a result set that will not close changes nothing.
        }
    }
}

void clsResourceMDB::loadTexts(DaoRecordset& recordset) {
    m_texts.clear();
    const std::optional<jet::Value> highestValue = DAO_SQLMax(m_db, TableName, "id", &m_ui);
    const int16_t highest = highestValue ? toInt16(*highestValue) : 0;
    if (highest == 0) {
        return;
    }
    if (highest < 0) {
        throw runtimeError(errc::SubscriptOutOfRange);
    }
    m_texts.assign(static_cast<std::size_t>(highest) + 1, std::string());

    DAO_OpenRs(m_db, recordset, "", "SELECT id, " + bracketed(languageColumn()) + " FROM " + TableName,
               m_share);
    for (; !recordset->eof(); recordset->moveNext()) {
        const int16_t id = toInt16(recordset->field(0));
        if (id < 0 || id > highest) {
            throw runtimeError(errc::SubscriptOutOfRange);
        }
        m_texts[static_cast<std::size_t>(id)] = toText(recordset->field(1), m_locale);
    }
    SetFontFromDb();
}

// The table's own name of the column of LanguageCode. The code comes from the user's settings, so
// only a listed column name ever reaches a query, and only in brackets.
std::string clsResourceMDB::languageColumn() const {
    for (const std::string& column : languageColumns(openDatabaseOf(m_db).tableDef(TableName))) {
        if (sys::sameIgnoringCase(column, m_languageCode)) {
            return column;
        }
    }
    throw AppError(errc::InvalidProcedureCall, kLoadTitle,
                   "The table " + TableName + " has no language column named \"" + m_languageCode + "\".");
}

void clsResourceMDB::SetFontFromDb(int16_t iFontId) {
    if (iFontId > 0) {
        FontId = iFontId;
    }
    if (FontId > 0) {
        if (static_cast<std::size_t>(FontId) >= m_texts.size()) {
            throw runtimeError(errc::SubscriptOutOfRange);
        }
        FontName = m_texts[static_cast<std::size_t>(FontId)];
    } else {
        FontName.clear();
    }
}

void clsResourceMDB::DbClose() {
    if (m_db) {
        try {
            m_db->close();
        } catch (const AppError&) {
            // Nothing was written through it; there is nothing to lose.
        }
        m_db.reset();
    }
}

std::string clsResourceMDB::DbOpen(std::string& sDBName, bool /*bShowErrors: a failure always raises*/) {
    if (sDBName.empty()) {
        sDBName = dbName;
    } else {
        dbName = sDBName;
    }
    return DAO_Open(m_db, sDBName, true, m_share);
}

void clsResourceMDB::LoadFormLanguageText(TranslatableForm& frm, bool bSetFontToFormFont) const {
    if (const std::optional<int16_t> number = tagNumber(frm.tag())) {
        frm.setCaption(ResourceString(*number));
    }
    for (TranslatableControl* control : frm.controls()) {
        applyTag(*control, bSetFontToFormFont);
    }
}

// A tag holds the caption's text number ("120"), optionally a colon asking for " :" after the
// caption ("120:"), and optionally a tooltip's number after "tt=" ("tt=5", "12,tt=13"). A step that
// the control cannot take is skipped.
void clsResourceMDB::applyTag(TranslatableControl& control, bool bSetFontToFormFont) const {
    std::string tag = control.tag();
    if (tag.empty()) {
        return;
    }
    int16_t toolTipNumber = 0;
    if (tag.find("tt=") != std::string::npos) {
        toolTipNumber = tagNumber(GetTaggedText(tag, "tt=", ",", true)).value_or(0);
    }
    std::string suffix;
    if (tag.find(':') != std::string::npos) {
        std::erase(tag, ':');
        suffix = " :";
    }
    const int16_t captionNumber = tagNumber(tag).value_or(0);
    if (captionNumber > 0) {
        const std::string text = ResourceString(captionNumber);
        control.setCaption(text);
        control.setText(text);
        if (bSetFontToFormFont) {
            control.useFormFont();
        }
        if (!FontName.empty()) {
            control.setFreshFont(FontName);
        }
        if (!suffix.empty()) {
            if (const std::optional<std::string> caption = control.caption()) {
                control.setCaption(*caption + suffix);
            }
        }
    }
    if (toolTipNumber > 0) {
        control.setToolTip(ResourceString(toolTipNumber));
    }
}

std::string clsResourceMDB::FillLanguageList(ListControl& listLang) {
    const std::string error = DAO_ListColumns(m_db, TableName, listLang);
    if (!error.empty()) {
        m_ui.messageBox(error, ui::Icon::Critical, "FillLanguageList");
    }
    return {};
}

void clsResourceMDB::SaveLangSetting() const {
    storeLanguage(m_languageCode);
}

}  // namespace fz
