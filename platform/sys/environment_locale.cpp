#include "platform/sys/environment_locale.h"

#include <QLocale>
#include <QString>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "platform/sys/fixed_locale.h"

namespace fz::sys {

namespace {

constexpr char kDefaultSeparator = '.';
constexpr const char* kDefaultDateForm = "yyyy-MM-dd";
constexpr const char* kDefaultTimeForm = "HH:mm:ss";

// The locale that a name designates, or none for C, POSIX and names that no locale answers to.
std::optional<QLocale> qtLocale(std::string_view name) {
    const std::string base(name.substr(0, name.find_first_of(".@")));
    if (base.empty() || base == "C" || base == "POSIX")
        return std::nullopt;
    QLocale locale(QString::fromStdString(base));
    if (locale.language() == QLocale::C)
        return std::nullopt;
    return locale;
}

// Applies edit to every unquoted stretch of a form, leaving quoted text alone.
template <typename Edit>
QString editUnquoted(const QString& form, Edit edit) {
    QString out;
    QString plain;
    bool quoted = false;
    for (QChar ch : form) {
        if (ch == u'\'') {
            if (!quoted) {
                out += edit(plain);
                plain.clear();
            }
            quoted = !quoted;
            out += ch;
        } else if (quoted) {
            out += ch;
        } else {
            plain += ch;
        }
    }
    return out + edit(plain);
}

// A report's date must not be ambiguous: two-digit years are widened to four.
std::string shortDateForm(const QLocale& locale) {
    const QString form = editUnquoted(locale.dateFormat(QLocale::ShortFormat), [](QString plain) {
        if (!plain.contains(QStringLiteral("yyyy")))
            plain.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
        return plain;
    });
    return form.toStdString();
}

// The long time without its time-zone part, which the user's stored times never had.
std::string longTimeForm(const QLocale& locale) {
    const QString form = editUnquoted(locale.timeFormat(QLocale::LongFormat), [](QString plain) {
        plain.remove(u't');
        return plain;
    });
    return form.trimmed().toStdString();
}

char separatorOf(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    // A separator outside ASCII cannot be typed into a break point the way the code expects.
    if (point.size() != 1 || point.front().unicode() > 0x7F)
        return kDefaultSeparator;
    return static_cast<char>(point.front().unicode());
}

std::string_view firstSet(std::initializer_list<const char*> variables) {
    for (const char* variable : variables) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return {};
}

}  // namespace

std::unique_ptr<Locale> localeFromNames(std::string_view numericName, std::string_view timeName) {
    const auto numeric = qtLocale(numericName);
    const auto time = qtLocale(timeName);
    return std::make_unique<FixedLocale>(numeric ? separatorOf(*numeric) : kDefaultSeparator,
                                         time ? shortDateForm(*time) : kDefaultDateForm,
                                         time ? longTimeForm(*time) : kDefaultTimeForm);
}

std::unique_ptr<Locale> localeFromEnvironment() {
    return localeFromNames(firstSet({"LC_ALL", "LC_NUMERIC", "LANG"}),
                           firstSet({"LC_ALL", "LC_TIME", "LANG"}));
}

}  // namespace fz::sys
