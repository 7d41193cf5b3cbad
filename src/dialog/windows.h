// The windows of the component, and whoever makes them: the Qt windows in the map application,
// in-memory ones in the batch front end and in tests.
#pragma once

#include <memory>

#include "dialog/controls.h"
#include "dialog/frm_back.h"
#include "i18n/translatable.h"

namespace fz {

// frm_display_fzy, the metadata window: its text box, lines separated by CR LF.
class frm_display_fzy : public TranslatableForm {
  public:
    virtual TextBox& Txt_infofield() = 0;
    // Returns once the user has closed the window.
    virtual void showModal() = 0;
};

// Statistiques, the statistics window: the results and the list of values.
class Statistiques : public TranslatableForm {
  public:
    virtual TextBox& Text1() = 0;
    virtual ListControl& List1() = 0;
    // Returns once the user has closed the window.
    virtual void showModal() = 0;
};

class Windows {
  public:
    virtual ~Windows() = default;
    // A new criterion dialog as designed (designed texts, no picture on the shape buttons, empty
    // lists), neither loaded nor shown, with no handler connected yet. Mainprog makes one for each
    // opening and drops it once closed.
    virtual std::unique_ptr<frm_back> newCriterionDialog() = 0;
    // One for as long as the component is loaded.
    virtual frm_display_fzy& metadataWindow() = 0;
    // Kept until it is closed; the next use after a closing gets a fresh one.
    virtual Statistiques& statisticsWindow() = 0;
};

}  // namespace fz
