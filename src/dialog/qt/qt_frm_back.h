// frm_back, the criterion definition dialog, on real widgets: its controls by their names, each
// running the handler it is given when the user acts on it. Needs a QApplication.
#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "dialog/frm_back.h"
#include "dialog/qt/widget_controls.h"
#include "platform/ui/qt_user_interface.h"

namespace fz::qt {

class QtFrmBack final : public frm_back {
  public:
    // Shown over the window in use on screen, which outlives it.
    explicit QtFrmBack(const ui::QtUserInterface& screen);

    std::string tag() const override { return m_form.formTag(); }
    void setCaption(const std::string& caption) override { m_form.setFormCaption(caption); }
    std::vector<TranslatableControl*> controls() override { return m_form.formControls(); }

    ListBox& Lst_shapes() override { return m_Lst_shapes; }
    ListBox& Lst_fields() override { return m_Lst_fields; }
    TextBox& Txt_new_name() override { return m_Txt_new_name; }
    TextBox& Txt_val_a() override { return m_Txt_val[0]; }
    TextBox& Txt_val_b() override { return m_Txt_val[1]; }
    TextBox& Txt_val_c() override { return m_Txt_val[2]; }
    TextBox& Txt_val_d() override { return m_Txt_val[3]; }
    TextBox& Txt_explique() override { return m_Txt_explique; }
    PictureBox& Picture1() override { return m_Picture1; }
    CommandButton& cmd_nf(int16_t shape) override;
    CommandButton& cmd_open_shape() override { return m_cmd_open_shape; }
    CommandButton& sum_table() override { return m_sum_table; }
    CommandButton& cmdStats() override { return m_cmdStats; }
    CommandButton& cmd_sortie() override { return m_cmd_sortie; }
    CommandButton& cmd_go() override { return m_cmd_go; }
    DropDownList& listlang1() override { return m_listlang1; }
    // The close box closes it as unload does.
    void showModal() override;
    void unload() override { m_window.done(QDialog::Rejected); }

    QDialog& window() const { return m_window; }
    // Runs changed after every click on a shape button (once the button's handler has run) and
    // every change of a break-point box's text, for as long as follower lives.
    void followCriterion(QObject& follower, const std::function<void()>& changed) const;

  private:
    const ui::QtUserInterface& m_screen;
    WidgetForm m_form;
    QDialog& m_window;
    WidgetList m_Lst_shapes;
    WidgetList m_Lst_fields;
    WidgetTextBox m_Txt_new_name;
    std::array<WidgetTextBox, 4> m_Txt_val;
    WidgetTextBox m_Txt_explique;
    WidgetPicture m_Picture1;
    std::array<WidgetButton, 5> m_cmd_nf;
    WidgetButton m_cmd_open_shape;
    WidgetButton m_sum_table;
    WidgetButton m_cmdStats;
    WidgetButton m_cmd_sortie;
    WidgetButton m_cmd_go;
    WidgetComboList m_listlang1;
};

}  // namespace fz::qt
