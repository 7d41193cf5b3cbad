#include "apps/fuzzycrit/memory_forms.h"

#include "base/app_error.h"

namespace fz::memory {

bool Control::setToolTip(const std::string& value) {
    toolTip = value;
    return true;
}

bool Control::setFreshFont(const std::string& name) {
    fontName = name;
    return true;
}

bool Control::assign(std::optional<std::string>& property, const std::string& value) {
    if (!property)
        return false;
    *property = value;
    return true;
}

Control label(int16_t textNumber, std::string caption) {
    Control control;
    control.tagText = std::to_string(textNumber);
    control.captionText = std::move(caption);
    return control;
}

TextBox::TextBox() {
    control.textText = "";
}

Button::Button(int16_t textNumber, std::string caption) : control(label(textNumber, std::move(caption))) {}

void List::clear() {
    items.clear();
    selected = -1;
}

void List::select(int index) {
    selected = index;
    if (onClick)
        onClick();
}

void List::addSelected(const std::string& entry) {
    items.push_back(entry);
    selected = count() - 1;
}

std::vector<TranslatableControl*> FrmBack::controls() {
    return {&Label1,
            &Label2,
            &Label3,
            &cmd_open_shape.control,
            &m_newName.control,
            &sum_table.control,
            &cmdStats.control,
            &m_explanation.control,
            &m_breakPoints[0].control,
            &m_breakPoints[1].control,
            &m_breakPoints[2].control,
            &m_breakPoints[3].control,
            &m_exit.control,
            &m_compute.control};
}

Picture& FrmBack::cmd_nf(int16_t shape) {
    if (shape < 1 || shape > 5)
        throw runtimeError(errc::SubscriptOutOfRange);
    return m_shapeButtons[shape - 1];
}

}  // namespace fz::memory
