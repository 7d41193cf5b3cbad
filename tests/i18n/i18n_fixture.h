// What the localisation tests share: a temporary installation folder and user configuration, the
// recorded message boxes, text databases written by our writer, and a database that keeps the
// queries it was asked.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "i18n/dao_functions.h"
#include "i18n/network_share.h"
#include "platform/jet/jet_writer.h"
#include "platform/sys/fixed_locale.h"
#include "platform/ui/user_interface.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_locale.h"

namespace fz::test {

// French, English and the font in row 1: the table most tests read.
jet::TextTable sampleTable();

// The real database, keeping every query that reaches it.
class QueryLog final : public jet::Database {
  public:
    QueryLog(DaoDatabase inner, std::vector<std::string>& queries)
        : m_inner(std::move(inner)), m_queries(queries) {}
    std::unique_ptr<jet::Recordset> openRecordset(const std::string& query) override {
        m_queries.push_back(query);
        return m_inner->openRecordset(query);
    }
    jet::TableDef tableDef(const std::string& name) override { return m_inner->tableDef(name); }
    void close() override { m_inner->close(); }

  private:
    DaoDatabase m_inner;
    std::vector<std::string>& m_queries;
};

class I18nTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes table as text.mdb in the installation folder and gives its path.
    std::string writeTextMdb(const jet::TextTable& table);
    // Writes the installation's settings file.
    void writeInstallationSettings(const std::string& content);
    // The user's settings file, as written by QSettings.
    std::string userSettingsFile() const;
    std::string readFile(const std::string& path) const;

    // The network share as the installation's settings name it now.
    NetworkShare share() const { return NetworkShare::ofInstallation(m_installation); }

    std::vector<ui::RecordingUserInterface::Box>& boxes() { return m_ui.boxes; }
    ui::RecordingUserInterface& screen() { return m_ui; }

    TempDir m_dir;
    std::string m_installation;
    const sys::FixedLocale m_locale = localeWith('.');

  private:
    ui::RecordingUserInterface m_ui;
    std::optional<std::string> m_savedConfigHome;
};

}  // namespace fz::test
