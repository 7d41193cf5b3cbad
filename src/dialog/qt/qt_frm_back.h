// frm_back, the criterion definition dialog, on real widgets: its controls by their names, each
// user action handed to its handler with the component's context. Needs a QApplication.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <string_view>

#include "dialog/component_context.h"
#include "dialog/frm_back.h"
#include "dialog/qt/widget_controls.h"

namespace fz::qt {

class QtFrmBack final : public frm_back {
  public:
    explicit QtFrmBack(ComponentContext& context);

    std::string tag() const override { return m_form.formTag(); }
    void setCaption(const std::string& caption) override { m_form.setFormCaption(caption); }
    std::vector<TranslatableControl*> controls() override { return m_form.formControls(); }

    ListControl& Lst_shapes() override { return m_Lst_shapes; }
    ListControl& Lst_fields() override { return m_Lst_fields; }
    TextBox& Txt_new_name() override { return m_Txt_new_name; }
    TextBox& Txt_val_a() override { return m_Txt_val[0]; }
    TextBox& Txt_val_b() override { return m_Txt_val[1]; }
    TextBox& Txt_val_c() override { return m_Txt_val[2]; }
    TextBox& Txt_val_d() override { return m_Txt_val[3]; }
    TextBox& Txt_explique() override { return m_Txt_explique; }
    PictureBox& Picture1() override { return m_Picture1; }
    PictureBox& cmd_nf(int16_t shape) override;
    CommandButton& cmd_sortie() override { return m_cmd_sortie; }
    CommandButton& cmd_go() override { return m_cmd_go; }
    ListControl& listlang1() override { return m_listlang1; }
    void unload() override { m_window.done(QDialog::Rejected); }

    QDialog& window() const { return m_window; }
    // Returns once the dialog is closed: "Sortir", the close box or unload.
    void showModal();

  private:
    // Runs a handler for a user's action; a failure it lets out is reported, never thrown into Qt.
    void handle(std::string_view procedure, const std::function<void()>& handler);
    void connectClick(const char* button, std::string_view procedure, std::function<void()> handler);

    ComponentContext& m_context;
    WidgetForm m_form;
    QDialog& m_window;
    WidgetList m_Lst_shapes;
    WidgetList m_Lst_fields;
    WidgetTextBox m_Txt_new_name;
    std::array<WidgetTextBox, 4> m_Txt_val;
    WidgetTextBox m_Txt_explique;
    WidgetPicture m_Picture1;
    std::array<WidgetButton, 5> m_cmd_nf;
    WidgetButton m_cmd_sortie;
    WidgetButton m_cmd_go;
    WidgetComboList m_listlang1;
};

}  // namespace fz::qt
