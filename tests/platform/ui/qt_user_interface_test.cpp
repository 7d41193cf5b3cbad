// The Qt side of the user's screen, on real widgets: what each box shows and how it is closed, the
// busy pointer, and the file-open dialog with its title, filters and remembered folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>

#include "platform/ui/qt_user_interface.h"
#include "tests/support/modal_windows.h"
#include "tests/support/temp_dir.h"

namespace fz::test {
namespace {

// Drives the Qt user interface through real modal windows with nobody at the screen. A handler is
// registered with whenModalOpens before the call that blocks; the window opens inside that call,
// the handler reads what it shows and closes it, and then the call returns for the remaining
// checks. Registering it later would leave the window waiting for an answer. Findings come back
// through captured locals or, for the file dialog, through a shared FilePick.
struct BoxCase {
    const char* name;
    ui::Icon icon;
    std::string title;
    QMessageBox::Icon shownIcon;
    std::string shownTitle;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BoxCase's namespace;
// without it a failing parameter is printed as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class QtBoxes : public testing::TestWithParam<BoxCase> {};

TEST_P(QtBoxes, ShowTheTextUnderTheTitleWithTheIconAndOnlyAnOkButton) {
    const BoxCase& c = GetParam();
    ui::QtUserInterface screen;
    // Set by the handler. If no box opened, the checks inside it would be skipped without a word,
    // and the last line catches that.
    bool seen = false;
    whenModalOpens([&](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle().toStdString(), c.shownTitle);
        EXPECT_EQ(box->text().toStdString(), "Première ligne\nDeuxième");  // a line of its own
        EXPECT_EQ(box->icon(), c.shownIcon);
        const auto buttons = box->buttons();
        // An ASSERT, since front() below needs a button to be there; it leaves the lambda, not the
        // test.
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(box->standardButton(buttons.front()), QMessageBox::Ok);
        // The click ends the box's own event loop and lets messageBox return.
        buttons.front()->click();
    });
    // The text goes in with \r\n and must be shown with \n alone. toStdString gives UTF-8, so the
    // accented letters also check how the bytes are read.
    screen.messageBox("Première ligne\r\nDeuxième", c.icon, c.title);
    EXPECT_TRUE(seen);
}

// An empty title has to come out as the default one, whatever the icon. The names become part of
// the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Icons, QtBoxes,
    testing::Values(
        BoxCase{"NoIconNoTitle", ui::Icon::None, "", QMessageBox::NoIcon, "Sarvik_fuzzy"},
        BoxCase{"Stop", ui::Icon::Critical, "FillLanguageList", QMessageBox::Critical, "FillLanguageList"},
        BoxCase{"Exclamation", ui::Icon::Exclamation, "Unexpected Program Error", QMessageBox::Warning,
                "Unexpected Program Error"},
        BoxCase{"Information", ui::Icon::Information, "", QMessageBox::Information, "Sarvik_fuzzy"}),
    [](const testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.name); });

TEST(QtBox, ShowsOverTheModalWindowInUseAndAnswersToTheEnterKey) {
    ui::QtUserInterface screen;
    QDialog dialog;
    QWidget* owner = nullptr;
    // The outer handler runs once the dialog is modal. The inner one is registered from there,
    // just before messageBox, so that it meets the box and not the dialog.
    whenModalOpens([&](QWidget&) {
        whenModalOpens([&](QWidget& box) {
            owner = box.parentWidget();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        screen.messageBox("text", ui::Icon::None);
        // Reached after Enter has closed the box; it ends exec() below.
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(owner, &dialog);
}

TEST(QtBusyPointer, IsOnOrOffHoweverOftenItIsAskedAndStepsAsideForABox) {
    {
        ui::QtUserInterface screen;
        screen.setBusyPointer(true);
        // Qt stacks override cursors, so a second push here would outlive the single
        // setBusyPointer(false) further down.
        screen.setBusyPointer(true);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        // Starts as true so that the check fails if the handler did not run.
        bool busyDuringBox = true;
        whenModalOpens([&](QWidget& box) {
            busyDuringBox = QApplication::overrideCursor() != nullptr;
            QTest::keyClick(&box, Qt::Key_Return);
        });
        screen.messageBox("text", ui::Icon::None);
        EXPECT_FALSE(busyDuringBox);
        // The pointer comes back once the box is closed, without being asked for again.
        EXPECT_NE(QApplication::overrideCursor(), nullptr);

        screen.setBusyPointer(false);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Turned on again so that the destructor, run at the end of this block, has a pointer to
        // take away.
        screen.setBusyPointer(true);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // an interface that goes leaves no busy pointer
}

// The labels already hold their patterns in brackets and must show unchanged. Order counts: the
// first is the one selected on opening.
const std::vector<ui::FileFilter> kShapefileFilters{{"Fichiers shape (*.shp)", "*.shp"},
                                                    {"Tous les fichiers (*.*)", "*.*"}};

void touch(const std::string& path) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // dialog looks for it.
    std::ofstream(path) << "x";
}

// What a file dialog showed.
struct FilePick {
    std::string title;
    QStringList filters;
    std::string selectedFilter;
    std::string folder;
};

// Picks name in the next file dialog, as a user types it and presses Open, or cancels when name is
// empty; the record of what the dialog showed is filled once it has opened.
std::shared_ptr<FilePick> pickWhenOpens(const std::string& name) {
    auto pick = std::make_shared<FilePick>();
    // The handler runs after this function has returned, so it holds its own share of the record
    // and its own copy of name; references to locals would dangle.
    whenModalOpens([pick, name](QWidget& window) {
        auto* dialog = qobject_cast<QFileDialog*>(&window);
        ASSERT_NE(dialog, nullptr);
        pick->title = dialog->windowTitle().toStdString();
        pick->filters = dialog->nameFilters();
        pick->selectedFilter = dialog->selectedNameFilter().toStdString();
        pick->folder = dialog->directory().absolutePath().toStdString();
        if (name.empty()) {
            dialog->reject();
            return;
        }
        // This is the object name of the input line in the dialog Qt draws itself, so the lookup
        // depends on the platform's native dialog not being used.
        auto* typed = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(typed, nullptr);
        typed->setText(QString::fromStdString(name));
        QTest::keyClick(typed, Qt::Key_Return);
    });
    return pick;
}

TEST(QtFileDialog, OffersShapefilesFirstAndGivesTheChosenPath) {
    const TempDir dir;
    touch(dir / "parcelles.shp");
    ui::QtUserInterface screen;
    const auto pick = pickWhenOpens(dir / "parcelles.shp");
    EXPECT_EQ(screen.openFileName("Définir le fichier shape", kShapefileFilters), dir / "parcelles.shp");
    EXPECT_EQ(pick->title, "Définir le fichier shape");
    EXPECT_EQ(pick->filters, QStringList({"Fichiers shape (*.shp)", "Tous les fichiers (*.*)"}));
    EXPECT_EQ(pick->selectedFilter, "Fichiers shape (*.shp)");
}

TEST(QtFileDialog, OpensInTheFolderOfTheLastChoiceAndACancelGivesNothing) {
    const TempDir first;
    const TempDir second;
    touch(first / "a.shp");
    touch(second / "notes.txt");
    // One interface serves all three calls, because the folder must be carried from one to the
    // next.
    ui::QtUserInterface screen;

    pickWhenOpens(first / "a.shp");
    ASSERT_EQ(screen.openFileName("t", kShapefileFilters), first / "a.shp");

    // This dialog opens in the folder of the earlier choice, first, although the file picked now
    // lies in second. A full path is typed, so notes.txt is accepted though it does not match the
    // *.shp filter.
    auto pick = pickWhenOpens(second / "notes.txt");
    EXPECT_EQ(screen.openFileName("t", kShapefileFilters), second / "notes.txt");
    EXPECT_EQ(pick->folder, first.path().string());

    pick = pickWhenOpens("");
    EXPECT_EQ(screen.openFileName("t", kShapefileFilters), "");
    // The choice of notes.txt moved the remembered folder, which the cancelled dialog then showed.
    EXPECT_EQ(pick->folder, second.path().string());
}

}  // namespace
}  // namespace fz::test
