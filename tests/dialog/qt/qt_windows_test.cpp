// "Méta données" and "Stats" on real widgets: the windows open modally with the handler's text in
// the chosen language, close with their button, and stay shut when the handler fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include <filesystem>
#include <string>

#include "dialog/frm_back_events.h"
#include "dialog/language_list.h"
#include "dialog/qt/qt_frm_back.h"
#include "i18n/text_numbers.h"
#include "tests/apps/shipped_texts.h"
#include "tests/dialog/qt/qt_dialog_fixture.h"

namespace fz::test {
namespace {

class QtWindowsTest : public QtDialogTest {
  protected:
    QtWindowsTest() {
        addLayer("parcelles", {{"POP", OFTInteger, 9}}, {{int64_t{5}}, {int64_t{-2}}, {int64_t{10}}});
    }

    // The dialog shown, the layer and its attribute clicked in the lists.
    void chooseLayerAndField(qt::QtFrmBack& form) {
        form.window().show();
        form.Lst_shapes().addItem("parcelles");
        form.Lst_fields().addItem("POP");
        clickEntry(child<QListWidget>(form.window(), "Lst_shapes"), 0);
        clickEntry(child<QListWidget>(form.window(), "Lst_fields"), 0);
        m_context.CurrentDirectory = m_folder;
        m_context.CurrentShapefileName = "parcelles";
    }
};

TEST_F(QtWindowsTest, StatsOpensItsWindowInTheLanguageAndQuitterClosesIt) {
    m_context.HostApplication = m_app;
    for (const std::string lang : {"fr", "en"}) {
        SCOPED_TRACE(lang);
        InitLanguage(m_context, lang);
        qt::QtFrmBack form;
        connectHandlers(m_context, form);
        chooseLayerAndField(form);
        bool opened = false;
        whenModalOpens([&](QWidget& window) {
            opened = true;
            EXPECT_EQ(window.objectName(), "Statistiques");
            EXPECT_EQ(window.windowTitle().toStdString(), shippedText(text::StatisticsCaption, lang));
            EXPECT_EQ(child<QLabel>(window, "Label1").text().toStdString(), shippedText(text::Results, lang));
            EXPECT_EQ(entries(child<QListWidget>(window, "List1")),
                      (std::vector<std::string>{"-2", "5", "10"}));
            const std::vector<std::string> text = lines(child<QPlainTextEdit>(window, "Text1"));
            ASSERT_EQ(text.size(), 9u);
            EXPECT_EQ(text[0], shippedText(text::StatisticsAttribute, lang) + " : ");
            EXPECT_EQ(text[1], "POP");
            EXPECT_EQ(text[8], shippedText(text::DistinctValueCount, lang) + " : 3");
            auto& quit = child<QPushButton>(window, "Command1");
            EXPECT_EQ(quit.text().toStdString(), shippedText(text::CloseStatistics, lang));
            click(quit);
        });
        click(child<QPushButton>(form.window(), "cmdStats"));
        EXPECT_TRUE(opened);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(QtWindowsTest, StatsWithoutALayerReportsAndOpensNoWindow) {
    m_context.HostApplication = m_app;
    InitLanguage(m_context, "en");
    qt::QtFrmBack form;
    connectHandlers(m_context, form);
    form.window().show();
    form.Lst_fields().addItem("POP");
    clickEntry(child<QListWidget>(form.window(), "Lst_fields"), 0);
    std::string title;
    std::string shown;
    whenModalOpens([&](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle().toStdString();
        shown = box->text().toStdString();
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        click(*qobject_cast<QPushButton*>(box->button(QMessageBox::Ok)));
    });
    click(child<QPushButton>(form.window(), "cmdStats"));
    EXPECT_EQ(title, "Error#91 - Sarvik_fuzzy");
    EXPECT_NE(shown.find("frm_back(Sarvik_fuzzy) - cmdStats_Click"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r\nDebug=4\r\n"), std::string::npos) << shown;
    EXPECT_TRUE(std::filesystem::exists(errorLog()));
}

TEST_F(QtWindowsTest, MetaDonneesOpensItsWindowInTheLanguageAndSortirClosesIt) {
    for (const std::string lang : {"fr", "en"}) {
        SCOPED_TRACE(lang);
        InitLanguage(m_context, lang);
        qt::QtFrmBack form;
        connectHandlers(m_context, form);
        chooseLayerAndField(form);
        bool opened = false;
        whenModalOpens([&](QWidget& window) {
            opened = true;
            EXPECT_EQ(window.objectName(), "frm_display_fzy");
            EXPECT_EQ(window.windowTitle().toStdString(), shippedText(text::MetadataCaption, lang));
            EXPECT_EQ(lines(child<QPlainTextEdit>(window, "Txt_infofield")),
                      std::vector<std::string>{shippedText(text::NoMetadata, lang)});
            auto& quit = child<QPushButton>(window, "cmdQuit");
            EXPECT_EQ(quit.text().toStdString(), shippedText(text::Exit, lang));
            click(quit);
        });
        click(child<QPushButton>(form.window(), "sum_table"));
        EXPECT_TRUE(opened);
        EXPECT_EQ(std::filesystem::file_size(m_folder + "/parcelles.fzy"), 8u);  // made empty by the lookup
    }
}

TEST_F(QtWindowsTest, MetaDonneesInAMissingFolderTellsTheStageAndOpensNoWindow) {
    InitLanguage(m_context, "fr");
    qt::QtFrmBack form;
    connectHandlers(m_context, form);
    chooseLayerAndField(form);
    m_context.CurrentDirectory = m_folder + "/gone";
    std::string shown;
    whenModalOpens([&](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        ASSERT_NE(box, nullptr);
        shown = box->text().toStdString();
        EXPECT_EQ(box->windowTitle(), "Sarvik_fuzzy");
        click(*qobject_cast<QPushButton*>(box->button(QMessageBox::Ok)));
    });
    click(child<QPushButton>(form.window(), "sum_table"));
    EXPECT_NE(shown.find("  "), std::string::npos) << shown;
    EXPECT_TRUE(shown.ends_with(" Sum_table Debug=1")) << shown;
}

}  // namespace
}  // namespace fz::test
