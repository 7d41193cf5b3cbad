// The dialog and its two windows held in memory: what the batch front end fills and reads instead
// of widgets, and what tests drive the handlers with. A showing of a window is recorded, never
// drawn.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialog/controls.h"
#include "dialog/frm_back.h"
#include "dialog/windows.h"
#include "i18n/text_numbers.h"
#include "i18n/translatable.h"

namespace fz::memory {

// What every control of ours has for the text store: a tag, and a caption or a text, or both.
class Control : public TranslatableControl {
  public:
    std::string tagText;
    std::optional<std::string> captionText;  // nullopt: the kind has no caption
    std::optional<std::string> textText;     // nullopt: the kind has no text
    std::string toolTip;
    std::string fontName;  // the last fresh font given; empty while none was

    std::string tag() const override { return tagText; }
    std::optional<std::string> caption() const override { return captionText; }
    bool setCaption(const std::string& value) override { return assign(captionText, value); }
    bool setText(const std::string& value) override { return assign(textText, value); }
    bool setToolTip(const std::string& value) override;
    bool useFormFont() override { return true; }
    bool setFreshFont(const std::string& name) override;

  private:
    static bool assign(std::optional<std::string>& property, const std::string& value);
};

// A control with a caption only, tagged with the number of its text.
Control label(int16_t textNumber, std::string caption);

// The text store reaches a box or a button through its control, which holds its text or caption.
class TextBox final : public fz::TextBox {
  public:
    Control control;

    TextBox();
    std::string text() const override { return *control.textText; }
    void setText(const std::string& text) override { control.textText = text; }
    bool visible() const override { return m_visible; }
    void setVisible(bool visible) override { m_visible = visible; }
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }

  private:
    bool m_visible = true;
    bool m_enabled = true;
};

class Picture : public PictureBox {
  public:
    // The bitmap shown; nullopt for none.
    std::optional<int16_t> bitmap;
    void setPicture(int16_t id) override { bitmap = id; }
    void clearPicture() override { bitmap.reset(); }
};

class Button final : public CommandButton {
  public:
    Control control;
    std::optional<int16_t> bitmap;

    Button(int16_t textNumber, std::string caption);
    void setPicture(int16_t id) override { bitmap = id; }
    void clearPicture() override { bitmap.reset(); }
    std::string caption() const override { return *control.captionText; }
    void setCaption(const std::string& caption) override { control.captionText = caption; }
};

// A list box or drop-down list; selecting an entry from the program runs onClick, as the user's
// choice does.
class List final : public ListControl {
  public:
    std::vector<std::string> items;
    int selected = -1;
    std::function<void()> onClick;

    void clear() override;
    void addItem(const std::string& item) override { items.push_back(item); }
    int count() const override { return static_cast<int>(items.size()); }
    std::string item(int index) const override { return items.at(static_cast<std::size_t>(index)); }
    void select(int index) override;
    int selectedIndex() const override { return selected; }
    std::string text() const override { return selected < 0 ? std::string() : item(selected); }
    // Adds the entry and selects it without a click, as a mouse release over it does.
    void addSelected(const std::string& entry);
};

// The criterion dialog with its designed captions and text numbers.
class FrmBack final : public frm_back {
  public:
    static constexpr const char* kDesignedCaption = "Définition d'un critère de classification souple";

    std::string tagText = std::to_string(text::DialogCaption);
    std::string captionText = kDesignedCaption;
    Control Label1 = label(text::LayerList, "Shape contenant les données");
    Control Label2 = label(text::FieldList, "Attributs disponibles");
    Control Label3 = label(text::OutputName, "Alias de l'attribut en sortie");
    Button cmd_open_shape{text::AddShapefile, "Ajouter shape"};
    Button sum_table{text::Metadata, "Méta données"};
    Button cmdStats{text::Statistics, "Stats"};
    bool unloaded = false;

    std::string tag() const override { return tagText; }
    void setCaption(const std::string& caption) override { captionText = caption; }
    std::vector<TranslatableControl*> controls() override;

    List& Lst_shapes() override { return m_shapes; }
    List& Lst_fields() override { return m_fields; }
    TextBox& Txt_new_name() override { return m_newName; }
    TextBox& Txt_val_a() override { return m_breakPoints[0]; }
    TextBox& Txt_val_b() override { return m_breakPoints[1]; }
    TextBox& Txt_val_c() override { return m_breakPoints[2]; }
    TextBox& Txt_val_d() override { return m_breakPoints[3]; }
    TextBox& Txt_explique() override { return m_explanation; }
    Picture& Picture1() override { return m_diagram; }
    Picture& cmd_nf(int16_t shape) override;
    Button& cmd_sortie() override { return m_exit; }
    Button& cmd_go() override { return m_compute; }
    List& listlang1() override { return m_languages; }
    void unload() override { unloaded = true; }

  private:
    List m_shapes;
    List m_fields;
    TextBox m_newName;
    Picture m_shapeButtons[5];
    TextBox m_explanation;
    Picture m_diagram;
    TextBox m_breakPoints[4];
    Button m_exit{text::Exit, "Sortir"};
    List m_languages;
    Button m_compute{text::Compute, "Calculer"};
};

class MetadataWindow final : public frm_display_fzy {
  public:
    std::string tagText = std::to_string(text::MetadataCaption);
    std::string captionText = "Métadonnées d'un critère souple";
    Button cmdQuit{text::Exit, "Sortir"};
    // The text of each showing.
    std::vector<std::string> shown;

    std::string tag() const override { return tagText; }
    void setCaption(const std::string& caption) override { captionText = caption; }
    std::vector<TranslatableControl*> controls() override { return {&m_text.control, &cmdQuit.control}; }
    TextBox& Txt_infofield() override { return m_text; }
    void showModal() override { shown.push_back(m_text.text()); }

  private:
    TextBox m_text;
};

class StatisticsWindow final : public Statistiques {
  public:
    struct Showing {
        std::string text;
        std::vector<std::string> values;
    };
    std::string tagText = std::to_string(text::StatisticsCaption);
    std::string captionText = "Statistiques du champ";
    Control Label1 = label(text::Results, "Résultats");
    Button Command1{text::CloseStatistics, "Quitter"};
    std::vector<Showing> shown;

    std::string tag() const override { return tagText; }
    void setCaption(const std::string& caption) override { captionText = caption; }
    std::vector<TranslatableControl*> controls() override {
        return {&m_results.control, &Label1, &Command1.control};
    }
    TextBox& Text1() override { return m_results; }
    List& List1() override { return m_values; }
    void showModal() override { shown.push_back({m_results.text(), m_values.items}); }

  private:
    TextBox m_results;
    List m_values;
};

class Windows final : public fz::Windows {
  public:
    MetadataWindow metadata;
    StatisticsWindow statistics;

    frm_display_fzy& metadataWindow() override { return metadata; }
    Statistiques& statisticsWindow() override { return statistics; }
};

}  // namespace fz::memory
