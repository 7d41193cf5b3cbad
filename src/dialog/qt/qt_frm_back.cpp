#include "dialog/qt/qt_frm_back.h"

#include <string>

#include "base/app_error.h"
#include "platform/ui/modal_window.h"
#include "ui_frm_back.h"

namespace fz::qt {

namespace {

QPushButton& shapeButton(const WidgetForm& form, int shape) {
    return form.control<QPushButton>(("cmd_nf_" + std::to_string(shape)).c_str());
}

}  // namespace

QtFrmBack::QtFrmBack(const ui::QtUserInterface& screen)
    : m_screen(screen),
      m_form(ui::laidOut<Ui::frm_back, QDialog>()),
      m_window(m_form.dialog()),
      m_Lst_shapes(m_form.control<QListWidget>("Lst_shapes")),
      m_Lst_fields(m_form.control<QListWidget>("Lst_fields")),
      m_Txt_new_name(m_form.control<QLineEdit>("Txt_new_name")),
      m_Txt_val{WidgetTextBox(m_form.control<QLineEdit>("Txt_val_a")),
                WidgetTextBox(m_form.control<QLineEdit>("Txt_val_b")),
                WidgetTextBox(m_form.control<QLineEdit>("Txt_val_c")),
                WidgetTextBox(m_form.control<QLineEdit>("Txt_val_d"))},
      m_Txt_explique(m_form.control<QPlainTextEdit>("Txt_explique")),
      m_Picture1(m_form.control<QLabel>("Picture1")),
      m_cmd_nf{WidgetButton(shapeButton(m_form, 1)), WidgetButton(shapeButton(m_form, 2)),
               WidgetButton(shapeButton(m_form, 3)), WidgetButton(shapeButton(m_form, 4)),
               WidgetButton(shapeButton(m_form, 5))},
      m_cmd_open_shape(m_form.control<QPushButton>("cmd_open_shape")),
      m_sum_table(m_form.control<QPushButton>("sum_table")),
      m_cmdStats(m_form.control<QPushButton>("cmdStats")),
      m_cmd_sortie(m_form.control<QPushButton>("cmd_sortie")),
      m_cmd_go(m_form.control<QPushButton>("cmd_go")),
      m_listlang1(m_form.control<QComboBox>("listlang1")) {
    ui::noDefaultButton(m_window);
}

CommandButton& QtFrmBack::cmd_nf(int16_t shape) {
    if (shape < 1 || shape > static_cast<int16_t>(m_cmd_nf.size()))
        throw runtimeError(errc::SubscriptOutOfRange);
    return m_cmd_nf[static_cast<size_t>(shape - 1)];
}

void QtFrmBack::followCriterion(QObject& follower, const std::function<void()>& changed) const {
    // Connected after the buttons' handlers, so they run first.
    for (int shape = 1; shape <= static_cast<int>(m_cmd_nf.size()); ++shape)
        QObject::connect(&shapeButton(m_form, shape), &QPushButton::clicked, &follower, changed);
    for (const char* box : {"Txt_val_a", "Txt_val_b", "Txt_val_c", "Txt_val_d"})
        QObject::connect(&m_form.control<QLineEdit>(box), &QLineEdit::textChanged, &follower, changed);
}

void QtFrmBack::showModal() {
    ui::showModal(m_window, m_screen.windowInUse());
}

}  // namespace fz::qt
