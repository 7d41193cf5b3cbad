// The dialog layer's controls over real Qt widgets: a widget as the text store sees it, text boxes,
// lists, drop-down lists, picture boxes and buttons, and a loaded form as a translatable form.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog/controls.h"
#include "i18n/translatable.h"
#include "platform/ui/qt_form.h"

namespace fz::qt {

// Any control of a form: its tag is the dynamic property "tag". Labels, buttons and frames have a
// caption; text boxes have a text; every control has a tooltip and a font.
class WidgetControl final : public TranslatableControl {
  public:
    explicit WidgetControl(QWidget& widget) : m_widget(widget) {}

    std::string tag() const override;
    std::optional<std::string> caption() const override;
    bool setCaption(const std::string& caption) override;
    bool setText(const std::string& text) override;
    bool setToolTip(const std::string& toolTip) override;
    bool useFormFont() override;
    // The fresh font has the name, 8 points and a regular weight, as the forms are designed.
    bool setFreshFont(const std::string& name) override;

  private:
    QWidget& m_widget;
};

// A loaded form's caption, tag and controls, in the layout's order.
class WidgetForm {
  public:
    explicit WidgetForm(const std::string& layout);

    const ui::LoadedForm& form() const { return m_form; }
    QWidget& window() const { return m_form.window(); }
    // The window as a dialog; a layout of another kind raises error 13.
    QDialog& dialog() const;
    template <class Widget>
    Widget& control(const char* name) const {
        return m_form.control<Widget>(name);
    }

    std::string formTag() const;
    void setFormCaption(const std::string& caption);
    std::vector<TranslatableControl*> formControls();

  private:
    ui::LoadedForm m_form;
    std::vector<std::unique_ptr<WidgetControl>> m_controls;
};

// A single-line or multi-line text box. The text reads and writes lines separated by CR LF.
class WidgetTextBox final : public TextBox {
  public:
    explicit WidgetTextBox(QLineEdit& box) : m_box(box), m_line(&box) {}
    explicit WidgetTextBox(QPlainTextEdit& box) : m_box(box), m_lines(&box) {}

    std::string text() const override;
    void setText(const std::string& text) override;
    // The control's own state, whether or not its window is on the screen.
    bool visible() const override { return !m_box.isHidden(); }
    void setVisible(bool visible) override { m_box.setVisible(visible); }
    bool enabled() const override { return !m_box.testAttribute(Qt::WA_Disabled); }
    void setEnabled(bool enabled) override { m_box.setEnabled(enabled); }

  private:
    QWidget& m_box;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_lines = nullptr;
};

// A list box. Its handlers follow the mouse (see widget_events.h), so selecting from the program
// runs none.
class WidgetList final : public ListControl {
  public:
    explicit WidgetList(QListWidget& list) : m_list(list) {}

    void clear() override { m_list.clear(); }
    void addItem(const std::string& item) override;
    int count() const override { return m_list.count(); }
    std::string item(int index) const override;
    void select(int index) override;
    int selectedIndex() const override;
    std::string text() const override;

  private:
    QListWidget& m_list;
};

// A drop-down list whose click runs onClick, whether the user or the program chose the entry. Adding
// entries selects none.
class WidgetComboList final : public ListControl {
  public:
    WidgetComboList(QComboBox& combo, std::function<void()> onClick);

    void clear() override { m_combo.clear(); }
    void addItem(const std::string& item) override;
    int count() const override { return m_combo.count(); }
    std::string item(int index) const override;
    void select(int index) override;
    int selectedIndex() const override { return m_combo.currentIndex(); }
    std::string text() const override;

  private:
    QComboBox& m_combo;
    std::function<void()> m_onClick;
};

// A picture box showing one of the component's bitmaps.
class WidgetPicture final : public PictureBox {
  public:
    explicit WidgetPicture(QLabel& label) : m_label(label) {}

    void setPicture(int16_t bitmap) override;
    void clearPicture() override { m_label.setPixmap(QPixmap()); }

  private:
    QLabel& m_label;
};

// A button with a caption and a picture.
class WidgetButton final : public CommandButton {
  public:
    explicit WidgetButton(QPushButton& button) : m_button(button) {}

    void setPicture(int16_t bitmap) override;
    void clearPicture() override { m_button.setIcon(QIcon()); }
    std::string caption() const override { return m_button.text().toStdString(); }
    void setCaption(const std::string& caption) override {
        m_button.setText(QString::fromStdString(caption));
    }

  private:
    QPushButton& m_button;
};

}  // namespace fz::qt
