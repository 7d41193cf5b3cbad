// The controls of the dialog's forms, as the handlers use them. The Qt windows implement them over
// their widgets, the batch front end in memory. Lists are the ListControl of the text store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "i18n/translatable.h"

namespace fz {

class TextBox {
  public:
    virtual ~TextBox() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

// A picture box or a button's picture: one of the component's bitmaps (101 to 111), or none.
class PictureBox {
  public:
    virtual ~PictureBox() = default;
    // A bitmap that cannot be loaded is an AppError.
    virtual void setPicture(int16_t bitmap) = 0;
    virtual void clearPicture() = 0;
};

class CommandButton : public PictureBox {
  public:
    virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& caption) = 0;
};

// The selected entry of a list; nullopt when none is selected.
inline std::optional<std::string> selectedItem(const ListControl& list) {
    const int index = list.selectedIndex();
    return index < 0 ? std::nullopt : std::optional<std::string>(list.item(index));
}

}  // namespace fz
