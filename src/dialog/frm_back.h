// frm_back, the criterion definition dialog, as its handlers see it: its controls by their names.
// The Qt window implements it over its widgets; the batch front end holds it in memory. As a
// translatable form it gives the text store every control that carries a text number.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "dialog/controls.h"
#include "i18n/translatable.h"

namespace fz {

class frm_back : public TranslatableForm {
  public:
    virtual ListBox& Lst_shapes() = 0;
    virtual ListBox& Lst_fields() = 0;
    virtual TextBox& Txt_new_name() = 0;
    virtual TextBox& Txt_val_a() = 0;
    virtual TextBox& Txt_val_b() = 0;
    virtual TextBox& Txt_val_c() = 0;
    virtual TextBox& Txt_val_d() = 0;
    virtual TextBox& Txt_explique() = 0;
    virtual PictureBox& Picture1() = 0;
    // cmd_nf_1 to cmd_nf_5, the shape buttons (pictures without a caption), by shape code; any
    // other code is an AppError (9).
    virtual CommandButton& cmd_nf(int16_t shape) = 0;
    virtual CommandButton& cmd_open_shape() = 0;
    virtual CommandButton& sum_table() = 0;
    virtual CommandButton& cmdStats() = 0;
    virtual CommandButton& cmd_sortie() = 0;
    virtual CommandButton& cmd_go() = 0;
    virtual DropDownList& listlang1() = 0;
    // Shows the dialog modally, with no owner window of the component's: the user works in it, and
    // it returns once the dialog is closed ("Sortir", the close box, unload).
    virtual void showModal() = 0;
    // Closes the dialog; showModal, and with it Mainprog, then returns.
    virtual void unload() = 0;
};

// Txt_val_a to Txt_val_d, in that order.
inline std::array<std::reference_wrapper<TextBox>, 4> breakPointBoxes(frm_back& form) {
    return {form.Txt_val_a(), form.Txt_val_b(), form.Txt_val_c(), form.Txt_val_d()};
}

}  // namespace fz
