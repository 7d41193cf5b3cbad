/*
 * Gives each localisation test an installation folder and a configuration home of its own below
 * one temporary directory. SetUp has to run before the writing helpers, since they put their files
 * into the folder it creates, and TearDown hands the process back the environment it had.
 * Databases and settings are real files on disk.
 */
#include "i18n_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fz::test {

jet::TextTable sampleTable() {
    jet::TextTable table;
    table.languages = {"fr", "en"};
    table.rows = {{1, {"DejaVu Sans", "Liberation Serif"}},
                  {118, {"Sortir", "Exit"}},
                  {119, {"Définition d'un critère", "Criterion definition"}},
                  {120, {"Shape contenant les données", "Shapefile holding the data"}},
                  {121, {"Attributs", "Attributes"}}};
    return table;
}

void I18nTest::SetUp() {
    m_installation = m_dir / "installation";
    std::filesystem::create_directories(m_installation);
    // The value is copied before setenv, which may invalidate the pointer from getenv. A variable
    // that was unset leaves m_savedConfigHome empty, and TearDown then unsets it again.
    if (const char* home = std::getenv("XDG_CONFIG_HOME")) {
        m_savedConfigHome = home;
    }
    setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
}

void I18nTest::TearDown() {
    if (m_savedConfigHome) {
        setenv("XDG_CONFIG_HOME", m_savedConfigHome->c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

std::string I18nTest::writeTextMdb(const jet::TextTable& table) {
    const std::string path = m_installation + "/text.mdb";
    jet::writeTextDatabase(table, path);
    return path;
}

void I18nTest::writeInstallationSettings(const std::string& content) {
    std::ofstream(m_installation + "/Sarvik_fuzzy.ini") << content;
}

std::string I18nTest::userSettingsFile() const {
    return m_dir / "config/Tolmar_Vaporel.ini";
}

std::string I18nTest::readFile(const std::string& path) const {
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace fz::test
