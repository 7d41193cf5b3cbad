// The texts of a language applied to frm_back's real widget tree: every numbered caption, the font
// of the language, tooltips and suffixes from the tags, and empty captions before any load.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>

#include "dialog/language_list.h"
#include "dialog/qt/qt_frm_back.h"
#include "i18n/text_numbers.h"
#include "tests/apps/shipped_texts.h"
#include "tests/dialog/qt/qt_dialog_fixture.h"

namespace fz::test {
namespace {

// Checks how a text store fills the dialog's widgets, without running the dialog. Each test builds
// a QtFrmBack, lets LoadFormLanguageText walk over it and reads the widgets back by object name.
// InitLanguage has to come first where the store is taken from m_context.TextResources; the test
// for empty captions uses a store of its own that was given no language.
struct Numbered {
    const char* control;
    int16_t number;
};

const std::vector<Numbered> kNumberedCaptions{
    {"Label1", text::LayerList},   {"Label2", text::FieldList},
    {"Label3", text::OutputName},  {"cmd_open_shape", text::AddShapefile},
    {"sum_table", text::Metadata}, {"cmdStats", text::Statistics},
    {"cmd_sortie", text::Exit},    {"cmd_go", text::Compute}};

// Reads the caption of a label or a button. A name that is not found gives a null widget, both
// casts then yield null, and it ends in the same recorded failure as a widget of another kind.
std::string captionOf(const QWidget& window, const char* name) {
    const QWidget* widget = window.findChild<const QWidget*>(name);
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().toStdString();
    ADD_FAILURE() << name << " has no caption";
    return {};
}

class QtFormTextsTest : public QtDialogTest {};

TEST_F(QtFormTextsTest, EveryNumberedCaptionInTheLanguageAndItsFontTheOthersAsDesigned) {
    InitLanguage(m_context, "en");
    qt::QtFrmBack form{m_screen};
    m_context.TextResources->LoadFormLanguageText(form, false);
    const QWidget& window = form.window();
    EXPECT_EQ(window.windowTitle().toStdString(), shippedText(text::DialogCaption, "en"));
    for (const Numbered& n : kNumberedCaptions) {
        SCOPED_TRACE(n.control);
        // cmd_sortie and cmd_go are compared without the leading space they have in the opened
        // dialog: that space is added by the load of the dialog and not by the text store.
        EXPECT_EQ(captionOf(window, n.control), shippedText(n.number, "en"));
        const QFont font = window.findChild<QWidget*>(n.control)->font();
        // The font family is itself one of the language's texts, so a numbered control takes its
        // font along with its caption.
        EXPECT_EQ(font.family().toStdString(), shippedText(text::FontName, "en"));
        EXPECT_EQ(font.pointSize(), 8);
    }
    EXPECT_EQ(child<QGroupBox>(window, "Frame5").title(), "b :");  // no number: as designed
    EXPECT_EQ(child<QGroupBox>(window, "Frame5").font().family(), "Tahoma");
}

TEST_F(QtFormTextsTest, BeforeAnyLoadEveryNumberedCaptionIsEmpty) {
    // Numbered captions must be emptied, not left as designed, when the store has no texts. A
    // caption without a number, like that of frame3, keeps its design.
    clsResourceMDB unloaded(m_screen, m_locale);
    qt::QtFrmBack form{m_screen};
    unloaded.LoadFormLanguageText(form, false);
    EXPECT_EQ(form.window().windowTitle(), "");
    for (const Numbered& n : kNumberedCaptions)
        EXPECT_EQ(captionOf(form.window(), n.control), "") << n.control;
    EXPECT_EQ(child<QGroupBox>(form.window(), "frame3").title(), "a:");
}

// Tags as the text store reads them, on the dialog's own widgets.
TEST_F(QtFormTextsTest, TagsGiveSuffixesTooltipsOrNothing) {
    InitLanguage(m_context, "fr");
    qt::QtFrmBack form{m_screen};
    const QWidget& window = form.window();
    struct Tagged {
        const char* control;
        const char* tag;
        std::string caption;
        std::string toolTip;
    };
    // A number followed by a colon adds " :" to the text. tt= gives a tooltip and may stand alone,
    // leaving the caption as it was, or follow a number and a comma. 0 and -3 name no text and
    // leave the caption alone. Explanations are numbered from 134 plus the shape, so 135 is shape
    // 1 and 136 is shape 2.
    const std::vector<Tagged> cases{
        {"Label1", "120:", shippedText(text::LayerList, "fr") + " :", ""},
        {"Label2", "tt=135", "Attributs disponibles", shippedText(text::shapeExplanation(1), "fr")},
        {"Label3", "122,tt=136", "Alias de l'attribut en sortie",
         shippedText(text::shapeExplanation(2), "fr")},
        {"sum_table", "0", "Méta données", ""},
        {"cmdStats", "-3", "Stats", ""},
    };
    for (const Tagged& c : cases)
        window.findChild<QWidget*>(c.control)->setProperty("tag", c.tag);
    // For a text box the numbered text goes into its content, since it has no caption.
    child<QLineEdit>(window, "Txt_new_name").setProperty("tag", "140");

    // The tags are read during this call, so they must all be set before it.
    m_context.TextResources->LoadFormLanguageText(form, false);
    for (const Tagged& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(captionOf(window, c.control), c.caption);
        EXPECT_EQ(window.findChild<QWidget*>(c.control)->toolTip().toStdString(), c.toolTip);
    }
    EXPECT_EQ(child<QLineEdit>(window, "Txt_new_name").text().toStdString(),
              shippedText(text::StatisticsAttribute, "fr"));
}

}  // namespace
}  // namespace fz::test
