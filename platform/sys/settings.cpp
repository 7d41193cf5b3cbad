// Settings over QSettings in INI format. The user's file is located on every call rather than
// through QSettings' user scope, which fixes the folder at its first use.
#include "platform/sys/settings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include "errors/app_error.h"

namespace fz::sys {
namespace {

QString userSettingsFile(const std::string& application) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
           QString::fromStdString(application) + ".ini";
}

QString settingKey(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + '/' + QString::fromStdString(key);
}

std::string read(const QString& file, const std::string& section, const std::string& key,
                 const std::string& defaultValue) {
    const QSettings settings(file, QSettings::IniFormat);
    const QVariant value = settings.value(settingKey(section, key));
    if (!value.isValid()) {
        return defaultValue;
    }
    // An unquoted value holding commas reads back as a list; it is still one setting.
    if (value.userType() == QMetaType::QStringList) {
        return value.toStringList().join(',').toStdString();
    }
    return value.toString().toStdString();
}

}  // namespace

std::string readUserSetting(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& defaultValue) {
    return read(userSettingsFile(application), section, key, defaultValue);
}

void saveUserSetting(const std::string& application, const std::string& section, const std::string& key,
                     const std::string& value) {
    QSettings settings(userSettingsFile(application), QSettings::IniFormat);
    settings.setValue(settingKey(section, key), QString::fromStdString(value));
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        throw runtimeError(errc::PathFileAccessError);
    }
}

std::string readIniSetting(const std::string& iniPath, const std::string& section, const std::string& key,
                           const std::string& defaultValue) {
    return read(QString::fromStdString(iniPath), section, key, defaultValue);
}

}  // namespace fz::sys
