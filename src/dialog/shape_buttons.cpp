#include "dialog/shape_buttons.h"

#include <array>

#include "base/app_error.h"
#include "dialog/bitmap_numbers.h"
#include "engine/fuzzy_number.h"
#include "i18n/text_numbers.h"

namespace fz {

namespace {

// The boxes a, b, c and d that each shape reads, singleton first.
constexpr std::array<std::array<bool, 4>, 5> kBoxesOfShape{{
    {true, false, false, false},  // singleton: its position in a
    {true, true, true, false},    // triangle
    {true, true, false, false},   // increasing ramp
    {true, true, false, false},   // decreasing ramp
    {true, true, true, true},     // trapezoid
}};

const std::array<bool, 4>& boxesOfShape(int16_t shape) {
    if (shape < shape::Singleton || shape > shape::Trapezoid)
        throw runtimeError(errc::SubscriptOutOfRange);
    return kBoxesOfShape[static_cast<size_t>(shape - shape::Singleton)];
}

}  // namespace

void cmd_nf_Click(ComponentContext& context, frm_back& form, int16_t shape) {
    const std::array<bool, 4>& used = boxesOfShape(shape);
    form.Picture1().setPicture(bitmap::shapeDiagram(shape));
    const auto boxes = breakPointBoxes(form);
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i].get().setEnabled(used[i]);
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i].get().setVisible(used[i]);
    context.CurrentShape = shape;
}

void cmd_nf_MouseMove(ComponentContext& context, frm_back& form, int16_t shape) {
    form.Txt_explique().setText(context.texts(text::shapeExplanation(shape)));
}

}  // namespace fz
