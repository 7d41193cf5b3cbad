// What the tests of the dialog on real widgets share: a component context over the GDAL host with
// the Qt screen and windows, the texts shipped with the build, shapefiles written by GDAL, and the
// user's gestures on the widgets.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "dialog/component_context.h"
#include "dialog/qt/qt_windows.h"
#include "platform/gis/gis_application.h"
#include "platform/sys/fixed_locale.h"
#include "platform/ui/qt_user_interface.h"
#include "tests/platform/gis/gis_fixture.h"
#include "tests/support/modal_windows.h"
#include "tests/support/run_process.h"
#include "tests/support/test_locale.h"
#include "tests/support/test_world.h"

namespace fz::test {

class QtDialogTest : public testing::Test {
  protected:
    // A polygon shapefile in the test's folder with the columns and rows given, added to the map.
    std::string addLayer(const std::string& name, const std::vector<Column>& columns,
                         const std::vector<std::vector<Cell>>& rows);

    // The error log the reports of this test go to.
    std::string errorLog() const;

    const std::string m_folder = testFolder().string();
    std::shared_ptr<gis::GisApplication> m_app = std::make_shared<gis::GisApplication>();
    ui::QtUserInterface m_screen;
    qt::QtWindows m_windows;
    sys::FixedLocale m_locale = localeWith('.');
    ComponentContext m_context{m_screen, m_windows, m_locale, buildBin(), errorLog()};
};

// The widget of that name and kind in window; a test failure when there is none.
template <class Widget>
Widget& child(const QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(name);
    if (!widget) {
        ADD_FAILURE() << "no " << name << " in " << window.objectName().toStdString();
        throw std::runtime_error(name);
    }
    return *widget;
}

// A user's click on a button, or on a list's entry (pressed, then released over it).
void click(QPushButton& button);
void clickEntry(QListWidget& list, int row);

// The entries of a list, the lines of a multi-line box.
std::vector<std::string> entries(const QListWidget& list);
std::vector<std::string> lines(const QPlainTextEdit& box);

}  // namespace fz::test
