// The five shape buttons on the dialog in memory, pressed and hovered as a user does: the diagram,
// the boxes each shape shows and enables (their texts kept), CurrentShape and the explanation.
#include "dialog/shape_buttons.h"

#include <gtest/gtest.h>

#include "dialog/form_load.h"
#include "dialog/frm_back_events.h"
#include "tests/dialog/dialog_fixture.h"

namespace fz::test {
namespace {

using ShapeButtons = DialogTest;

// Presses the buttons in an order that hides boxes and brings them back, from four down to one and
// up to four again. After each press it checks the context, the diagram and the boxes, and at the
// end that no message was raised.
TEST_F(ShapeButtons, EachShapeShowsItsDiagramAndItsBoxesAndKeepsEveryText) {
    struct Case {
        int16_t shape;
        std::array<bool, 4> shown;  // Txt_val_a to Txt_val_d
    };
    const std::vector<Case> cases{
        {5, {true, true, true, true}},   {2, {true, true, true, false}},  {1, {true, false, false, false}},
        {3, {true, true, false, false}}, {3, {true, true, false, false}},  // the same button twice
        {4, {true, true, false, false}}, {5, {true, true, true, true}},
    };
    load();
    // Set once, before the first press, and not touched again: a shape that cleared a box it hides
    // would be caught at the next comparison.
    const std::array<std::string, 4> typed{"1", "2,5", "3", "4"};
    for (size_t i = 0; i < typed.size(); ++i)
        breakPointBoxes(form)[i].get().setText(typed[i]);
    for (const Case& c : cases) {
        form.cmd_nf(c.shape).click();
        EXPECT_EQ(context.CurrentShape, c.shape);
        // The diagram's number follows from the shape: 106 for shape 1, 110 for shape 5.
        EXPECT_EQ(form.Picture1().bitmap, std::optional<int16_t>(105 + c.shape)) << c.shape;
        for (size_t i = 0; i < typed.size(); ++i) {
            const TextBox& box = breakPointBoxes(form)[i];
            EXPECT_EQ(box.visible(), c.shown[i]) << c.shape << " box " << i;
            EXPECT_EQ(box.enabled(), c.shown[i]) << c.shape << " box " << i;
            EXPECT_EQ(box.text(), typed[i]) << c.shape << " box " << i;
        }
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ShapeButtons, TheExplanationFollowsTheMouseAndStaysWhenItLeaves) {
    load();
    form.cmd_nf(4).moveMouse();
    // Explanations start after 134, so shape 4 has text 138. Pressing button 2 afterwards must not
    // bring in its own text, 136.
    EXPECT_EQ(form.Txt_explique().text(), shipped(138));
    // Leaving the button, or pressing another one, keeps it.
    form.cmd_nf(2).click();
    EXPECT_EQ(form.Txt_explique().text(), shipped(138));
    for (int16_t shape = 1; shape <= 5; ++shape) {
        form.cmd_nf(shape).moveMouse();
        EXPECT_EQ(form.Txt_explique().text(), shipped(134 + shape)) << shape;
    }
}

TEST_F(ShapeButtons, AMissingDiagramIsReportedAndTheShapeStaysAsItWas) {
    // 108 is 105 + 3, the diagram of shape 3. It is taken away before this test builds its own
    // dialog, which therefore has to be connected and loaded by hand.
    windows.bitmaps.remove(108);
    memory::FrmBack dialog(windows.bitmaps);
    connectHandlers(context, dialog);
    Form_Load(context, dialog);
    // This press succeeds and sets the state that the failing press of shape 3 must leave in
    // place: CurrentShape 2 and diagram 107.
    dialog.cmd_nf(2).click();
    dialog.cmd_nf(3).click();

    EXPECT_EQ(context.CurrentShape, 2);
    EXPECT_EQ(dialog.Picture1().bitmap, std::optional<int16_t>(107));
    EXPECT_FALSE(dialog.Txt_val_d().visible());
    // One box for two presses: only the second failed.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Error#326 - Sarvik_fuzzy");
    EXPECT_NE(ui.boxes[0].text.find("Error#326 in frm_back(Sarvik_fuzzy) - cmd_nf_3_Click\r\n"),
              std::string::npos)
        << ui.boxes[0].text;
    // The same failure must also be written to the log under the handler's name.
    EXPECT_NE(fileBytes(logPath).find("cmd_nf_3_Click"), std::string::npos);
}

TEST_F(ShapeButtons, AShapeOutsideTheFiveChangesNothing) {
    load();
    // The values just outside the valid range of 1 to 5.
    for (const int16_t shape : {int16_t{0}, int16_t{6}}) {
        // Calls the handler directly, as there is no button for these shapes. The error comes back
        // to the caller, and the shape stays 0, its value before a button is pressed.
        EXPECT_EQ(errorNumberOf([&] { cmd_nf_Click(context, form, shape); }), errc::SubscriptOutOfRange);
        EXPECT_EQ(context.CurrentShape, 0);
        EXPECT_EQ(form.Picture1().bitmap, std::nullopt);
    }
}

}  // namespace
}  // namespace fz::test
