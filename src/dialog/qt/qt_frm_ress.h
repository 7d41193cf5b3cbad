// frm_ress, the hidden form that holds the command's picture (bitmap 111): made the first time the
// picture is asked for and never shown. Needs a QApplication.
#pragma once

#include <QPixmap>

#include <memory>

#include "dialog/qt/widget_controls.h"

namespace fz::qt {

class QtFrmRess {
  public:
    // The picture of Picture1; the form is loaded at the first call.
    QPixmap Picture1();

  private:
    std::unique_ptr<WidgetForm> m_form;
};

}  // namespace fz::qt
