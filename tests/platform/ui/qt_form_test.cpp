// The windows' layouts and bitmaps as the component loads them from its own resources: places
// scaled from twips to the screen, controls in the layout's order, failures for what is missing, and
// the mouse events the handlers follow.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "platform/ui/compiled_resources.h"
#include "platform/ui/qt_form.h"
#include "platform/ui/widget_events.h"

namespace fz::test {
namespace {

struct Scaling {
    int twips;
    double dpi;
    int pixels;
};

TEST(TwipsToPixels, FollowTheScreensLogicalDpi) {
    for (const Scaling& s : std::vector<Scaling>{
             {5955, 96, 397}, {855, 96, 57}, {855, 120, 71}, {855, 144, 86}, {9255, 144, 926}, {0, 144, 0}}) {
        EXPECT_EQ(ui::twipsToPixels(s.twips, s.dpi), s.pixels) << s.twips << " twips at " << s.dpi;
    }
}

TEST(LoadedForm, PlacesTheControlsAtTheScreensDpiInTheLayoutsOrder) {
    const ui::LoadedForm form("frm_display_fzy");
    EXPECT_EQ(form.window().objectName(), "frm_display_fzy");
    std::vector<std::string> names;
    for (const QWidget* control : form.controls())
        names.push_back(control->objectName().toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"Txt_infofield", "cmdQuit"}));

    const double dpi = form.window().logicalDpiX();
    auto& quit = form.control<QPushButton>("cmdQuit");
    EXPECT_EQ(quit.width(), ui::twipsToPixels(89 * 15, dpi));
    EXPECT_EQ(form.window().maximumWidth(), ui::twipsToPixels(481 * 15, dpi));
}

TEST(LoadedForm, RaisesForALayoutOrAControlThatIsNotThere) {
    try {
        ui::LoadedForm form("frm_absent");
        ADD_FAILURE() << "loaded a layout that does not exist";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 326);
        EXPECT_EQ(e.description(), "Resource with identifier 'frm_absent' not found");
    }
    const ui::LoadedForm form("frm_back");
    EXPECT_NO_THROW(form.control<QLineEdit>("Txt_val_d"));  // inside its frame
    try {
        form.control<QListWidget>("Txt_val_d");  // there, but not a list
        ADD_FAILURE() << "took a text box for a list";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 91);
    }
}

TEST(ResourcePicture, GivesTheBitmapOfItsNumberOrRaises326) {
    EXPECT_EQ(ui::resourcePicture(106).size(), QSize(280, 187));
    EXPECT_EQ(ui::resourcePicture(101).size(), QSize(60, 60));
    try {
        ui::resourcePicture(112);
        ADD_FAILURE() << "a bitmap 112";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 326);
        EXPECT_EQ(e.description(), "Resource with identifier '112' not found");
    }
}

TEST(WidgetEvents, AListActsOnTheMouseReleaseOnlyNeverOnKeys) {
    QListWidget list;
    list.addItems({"parcels", "rivers", "roads"});
    list.resize(200, 100);
    list.show();
    std::vector<std::string> seen;
    ui::onMouseRelease(*list.viewport(), [&] {
        seen.push_back(list.selectedItems().isEmpty() ? ""
                                                      : list.selectedItems().front()->text().toStdString());
    });

    const QPoint second = list.visualItemRect(list.item(1)).center();
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_TRUE(seen.empty());  // pressing selects, releasing acts
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(seen, std::vector<std::string>{"rivers"});

    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.selectedItems().front()->text(), "roads");
    EXPECT_EQ(seen.size(), 1u);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 95));  // below the items
    EXPECT_EQ(seen, (std::vector<std::string>{"rivers", "roads"}));
}

TEST(WidgetEvents, AButtonFollowsTheMouseMovingOverItWithNoButtonHeld) {
    QPushButton button;
    button.resize(57, 57);
    button.show();
    int moves = 0;
    ui::onMouseMove(button, [&] { ++moves; });
    QTest::mouseMove(&button, QPoint(10, 10));
    QTest::mouseMove(&button, QPoint(20, 30));
    EXPECT_EQ(moves, 2);
}

}  // namespace
}  // namespace fz::test
