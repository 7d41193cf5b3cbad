// What the text store and the language choice ask of a form, its controls and a list.
// The dialogs implement these over their widgets.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fz {

// A control that may have a caption, a text, a tooltip and a font. A kind of control that lacks one
// of them answers nothing when asked and false when it is set.
class TranslatableControl {
  public:
    virtual ~TranslatableControl() = default;
    // The control's tag; empty when it has none.
    virtual std::string tag() const = 0;
    virtual std::optional<std::string> caption() const = 0;
    virtual bool setCaption(const std::string& caption) = 0;
    virtual bool setText(const std::string& text) = 0;
    virtual bool setToolTip(const std::string& toolTip) = 0;
    // The control takes the font of its form.
    virtual bool useFormFont() = 0;
    // The control gets a new font of that name; its other attributes are those of a fresh font.
    virtual bool setFreshFont(const std::string& name) = 0;
};

class TranslatableForm {
  public:
    virtual ~TranslatableForm() = default;
    virtual std::string tag() const = 0;
    virtual void setCaption(const std::string& caption) = 0;
    // The form's controls, in the form's control order.
    virtual std::vector<TranslatableControl*> controls() = 0;
};

// A list or drop-down list of texts (the language list, for one) with at most one selected entry.
class ListControl {
  public:
    virtual ~ListControl() = default;
    virtual void clear() = 0;
    virtual void addItem(const std::string& item) = 0;
    virtual int count() const = 0;
    virtual std::string item(int index) const = 0;
    // Selecting an entry from the program counts as the user's choice: a list that has a click
    // handler (a drop-down list) runs it at once, before this returns.
    virtual void select(int index) = 0;
    // The position of the selected entry, from 0; -1 when none is selected.
    virtual int selectedIndex() const = 0;
    // The selected entry; empty when none is selected.
    virtual std::string text() const = 0;
};

}  // namespace fz
