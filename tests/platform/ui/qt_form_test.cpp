// The windows as the component takes them from their layouts: places scaled from twips to the
// screen, controls in the layout's order, failures for what is missing; the bitmaps from the
// component's resources; and the mouse events the handlers follow.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/app_error.h"
#include "platform/ui/compiled_resources.h"
#include "platform/ui/qt_form.h"
#include "platform/ui/widget_events.h"

namespace fz::test {
namespace {

// Tests the layout loader on a window built in code: laidOutWindow makes a fresh widget tree with
// fixed names and pixel places, LoadedForm takes it over, and the tests look controls up by name
// and type. Expected places are computed again through twipsToPixels, whose rounding the first
// test pins with literal numbers, so the form tests hold at whatever dpi the test screen has. The
// last two tests send synthetic mouse and key events to shown widgets and check what the handlers
// recorded.
struct Scaling {
    int twips;
    double dpi;
    int pixels;
};

// An inch is 1440 twips, so 855 twips at 120 dpi are 855 * 120 / 1440 = 71.25, giving 71, and at
// 144 dpi 85.5, giving 86. Cutting the fraction off would fail the 144 dpi rows.
TEST(TwipsToPixels, FollowTheScreensLogicalDpi) {
    for (const Scaling& s : std::vector<Scaling>{
             {5955, 96, 397}, {855, 96, 57}, {855, 120, 71}, {855, 144, 86}, {9255, 144, 926}, {0, 144, 0}}) {
        EXPECT_EQ(ui::twipsToPixels(s.twips, s.dpi), s.pixels) << s.twips << " twips at " << s.dpi;
    }
}

// A window as a layout makes it: places in pixels at 96 dpi, a frame holding a box, a list and a
// drop-down list that are made of parts of their own.
std::unique_ptr<QWidget> laidOutWindow() {
    // The unique_ptr owns the window and Qt's parent links own the rest, so the plain new calls
    // below need no delete.
    auto window = std::make_unique<QDialog>();
    window->setObjectName("frm_test");
    window->setFixedSize(397, 617);
    auto* frame = new QGroupBox(window.get());
    frame->setObjectName("Frame5");
    frame->setGeometry(104, 528, 65, 41);
    auto* box = new QLineEdit(frame);
    box->setObjectName("Txt_val_b");
    box->setGeometry(8, 16, 49, 19);
    auto* list = new QListWidget(window.get());
    list->setObjectName("Lst_fields");
    list->setGeometry(8, 120, 185, 56);
    auto* combo = new QComboBox(window.get());
    combo->setObjectName("listlang1");
    combo->addItem("fr");
    auto* button = new QPushButton(window.get());
    button->setObjectName("cmd_go");
    button->setGeometry(264, 584, 113, 25);
    return window;
}

TEST(LoadedForm, PlacesTheControlsAtTheScreensDpiInTheLayoutsOrder) {
    const ui::LoadedForm form(laidOutWindow());
    std::vector<std::string> names;
    for (const QWidget* control : form.controls())
        names.push_back(control->objectName().toStdString());
    // A parent comes before its children, and siblings keep the order they were made in. The
    // viewport and scroll bars Qt makes inside the list are child widgets too, and must not turn
    // up here.
    EXPECT_EQ(names, (std::vector<std::string>{"Frame5", "Txt_val_b", "Lst_fields", "listlang1", "cmd_go"}));

    const double dpiX = form.window().logicalDpiX();
    const double dpiY = form.window().logicalDpiY();
    // At 96 dpi a pixel is 1440 / 96 = 15 twips, so the window's 397 pixels are 5955 twips.
    const auto twips = [](int layoutPixels) { return layoutPixels * 15; };
    // setFixedSize sets the maximum size, so reading it back shows that the fixed size itself was
    // scaled.
    EXPECT_EQ(form.window().maximumSize(),
              QSize(ui::twipsToPixels(twips(397), dpiX), ui::twipsToPixels(twips(617), dpiY)));
    EXPECT_EQ(form.control<QPushButton>("cmd_go").geometry(),
              QRect(ui::twipsToPixels(twips(264), dpiX), ui::twipsToPixels(twips(584), dpiY),
                    ui::twipsToPixels(twips(113), dpiX), ui::twipsToPixels(twips(25), dpiY)));
    // A control inside a frame is placed in the frame.
    EXPECT_EQ(form.control<QLineEdit>("Txt_val_b").x(), ui::twipsToPixels(twips(8), dpiX));
}

TEST(LoadedForm, RaisesForAControlThatIsNotThereOrNotOfTheKindAsked) {
    const ui::LoadedForm form(laidOutWindow());
    EXPECT_NO_THROW(form.control<QLineEdit>("Txt_val_b"));
    // The type asked for is a template argument and cannot be a table value, so each lookup is
    // wrapped in a function.
    for (const auto& lookUp : std::vector<std::function<void()>>{
             [&] { form.control<QListWidget>("Txt_val_b"); },  // there, but not a list
             [&] { form.control<QLineEdit>("Txt_val_e"); }}) {
        try {
            lookUp();
            ADD_FAILURE() << "found what is not there";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), 91);
        }
    }
}

TEST(ResourcePicture, GivesTheBitmapOfItsNumberOrRaises326) {
    EXPECT_EQ(ui::resourcePicture(106).size(), QSize(280, 187));
    EXPECT_EQ(ui::resourcePicture(101).size(), QSize(60, 60));
    try {
        // The bitmaps run from 101 to 111, so 112 is the first number past them.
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
    // The height must leave free space under three rows and still reach y = 95, where the last
    // click lands.
    list.resize(200, 100);
    list.show();
    std::vector<std::string> seen;
    // An item view gets its mouse events on its viewport, so the handler goes there and not on the
    // list.
    ui::onMouseRelease(*list.viewport(), [&] {
        seen.push_back(list.selectedItems().isEmpty() ? ""
                                                      : list.selectedItems().front()->text().toStdString());
    });

    // visualItemRect answers in viewport coordinates, which is why the events below are sent to
    // the viewport.
    const QPoint second = list.visualItemRect(list.item(1)).center();
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_TRUE(seen.empty());  // pressing selects, releasing acts
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(seen, std::vector<std::string>{"rivers"});

    // The key goes to the list itself and moves the selection on to "roads"; seen must stay at one
    // entry.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.selectedItems().front()->text(), "roads");
    EXPECT_EQ(seen.size(), 1u);

    // No item is hit, yet the selection stays and the release still runs the handler, so "roads"
    // is recorded now.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 95));  // below the items
    EXPECT_EQ(seen, (std::vector<std::string>{"rivers", "roads"}));
}

TEST(WidgetEvents, AButtonFollowsTheMouseMovingOverItWithNoButtonHeld) {
    QPushButton button;
    button.resize(57, 57);
    button.show();
    int moves = 0;
    // Qt delivers moves without a held button to widgets with mouse tracking on, and it is off by
    // default. The test does not turn it on, so that is left to onMouseMove.
    ui::onMouseMove(button, [&] { ++moves; });
    QTest::mouseMove(&button, QPoint(10, 10));
    QTest::mouseMove(&button, QPoint(20, 30));
    EXPECT_EQ(moves, 2);
}

}  // namespace
}  // namespace fz::test
