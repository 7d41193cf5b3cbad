// The dialog's load on the shipped texts and a map of our GDAL host: the layers a user may
// choose, the texts and the shape icons, and each way the load fails.
#include "dialog/form_load.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dialog/frm_back_events.h"
#include "platform/gis/group_layer.h"
#include "platform/gis/raster_layer.h"
#include "tests/dialog/dialog_fixture.h"

namespace fz::test {
namespace {

using FormLoad = DialogTest;

TEST_F(FormLoad, ListsTheSelectableTopLevelPolygonLayersOutsidePersonalGeodatabases) {
    addLayer(writeParcels("parcelles", "a"));
    addLayer(writeParcels("rivieres", "a", wkbLineString));
    addLayer(writeParcels("puits", "a", wkbPoint));
    auto group = std::make_shared<gis::GroupLayer>("groupe");
    group->add(gis::openShapefileLayer(writeParcels("dans_groupe", "a")));
    map().addLayer(group);
    addLayer(writeParcels("cachee", "a"))->setSelectable(false);
    addLayer(writeParcels("personnelle", "base.mdb"));
    addLayer(writeParcels("majuscules", "base.MDB"));  // the ending is compared exactly
    map().addLayer(gis::openRasterLayer(writeRaster(folder("a"), "image")));
    addLayer(writeParcels("parcelles", "b"));    // a second layer of the same name is listed again
    addLayer(writeParcels("dans_groupe", "a"));  // at the top level it is listed
    load();

    EXPECT_EQ(form.Lst_shapes().items,
              (std::vector<std::string>{"parcelles", "majuscules", "parcelles", "dans_groupe"}));
    EXPECT_EQ(form.Lst_shapes().selected, -1);
    EXPECT_TRUE(form.Lst_fields().items.empty());
    EXPECT_EQ(form.Txt_new_name().text(), "");
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;
}

TEST_F(FormLoad, AppliesTheTextsAndPutsTheShapeIconsOnTheButtons) {
    context.CurrentShape = 4;  // an earlier opening's choice
    load();
    EXPECT_EQ(form.captionText, shipped(119));
    EXPECT_EQ(form.Label1.captionText, shipped(120));
    EXPECT_EQ(form.cmd_open_shape().caption(), shipped(123));
    // The two captions beside a picture are set off by one space.
    EXPECT_EQ(form.cmd_sortie().caption(), " " + shipped(118));
    EXPECT_EQ(form.cmd_go().caption(), " " + shipped(127));
    EXPECT_EQ(form.listlang1().items, (std::vector<std::string>{"fr", "en"}));
    EXPECT_EQ(form.listlang1().text(), "fr");
    for (int16_t shape = 1; shape <= 5; ++shape)
        EXPECT_EQ(form.cmd_nf(shape).picture.bitmap, std::optional<int16_t>(100 + shape)) << shape;
    // Until a shape button is pressed: no diagram, no explanation, every box shown and enabled.
    EXPECT_EQ(form.Picture1().bitmap, std::nullopt);
    EXPECT_EQ(form.Txt_explique().text(), "");
    for (TextBox& box : breakPointBoxes(form)) {
        EXPECT_TRUE(box.visible());
        EXPECT_TRUE(box.enabled());
    }
    EXPECT_EQ(context.CurrentShape, 4);
    EXPECT_TRUE(ui.boxes.empty());
}

// A failure from the texts on ends the load in a box quoting the stage; what was done stays.
TEST_F(FormLoad, FailuresAreShownWithTheStageAndTheDialogOpensAllTheSame) {
    struct Case {
        std::string what;
        std::function<void()> arrange;
        std::string message;
        std::vector<std::string> listed;
        int icons;  // shape buttons given their icon
    };
    const std::vector<Case> cases{
        {"no host application",
         [this] { context.HostApplication.reset(); },
         "91  Object variable or With block variable not setDebug= dans form_load",
         {},
         5},
        {"a missing icon",
         [this] {
             windows.bitmaps.remove(104);
             addLayer(writeParcels("parcelles"));
         },
         "326  Resource with identifier '104' not foundDebug= dans form_load",
         {},
         3},
        {"a layer whose class cannot be read",
         [this] {
             addLayer(writeParcels("parcelles"));
             const auto unread = com::query<host::Layer>(app->newFeatureLayer());  // no class given
             unread->setName("sans_classe");
             map().addLayer(unread);
             addLayer(writeParcels("apres"));
         },
         "91  Object variable or With block variable not setDebug=6 dans form_load",
         {"parcelles"},
         5},
    };
    for (const Case& c : cases) {
        app = std::make_shared<gis::GisApplication>();
        context.HostApplication = app;
        windows.bitmaps = {};
        ui.boxes.clear();
        c.arrange();
        memory::FrmBack dialog(windows.bitmaps);
        connectHandlers(context, dialog);
        Form_Load(context, dialog);

        ASSERT_EQ(ui.boxes.size(), 1u) << c.what;
        EXPECT_EQ(ui.boxes[0].text, c.message) << c.what;
        EXPECT_EQ(ui.boxes[0].icon, ui::Icon::None) << c.what;
        EXPECT_EQ(ui.boxes[0].title, "Sarvik_fuzzy") << c.what;
        EXPECT_EQ(dialog.Lst_shapes().items, c.listed) << c.what;
        int icons = 0;
        for (int16_t shape = 1; shape <= 5; ++shape)
            icons += dialog.cmd_nf(shape).picture.bitmap.has_value();
        EXPECT_EQ(icons, c.icons) << c.what;
        // The texts were applied before the failure.
        EXPECT_EQ(dialog.cmd_go().caption(), " " + shipped(127)) << c.what;
    }
}

TEST_F(FormLoad, WithoutTextsTheLayersAreListedUnderEmptyCaptions) {
    std::filesystem::remove(installation + "/text.mdb");
    addLayer(writeParcels("parcelles"));
    load();
    EXPECT_EQ(form.Lst_shapes().items, std::vector<std::string>{"parcelles"});
    EXPECT_EQ(form.captionText, "");
    EXPECT_EQ(form.cmd_sortie().caption(), " ");
    EXPECT_TRUE(form.listlang1().items.empty());
    // The language start-up told its own failures; the load has none.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "File does not exist.\r\n" + installation + "/text.mdb");
    EXPECT_EQ(ui.boxes[1].title, "FillLanguageList");
}

TEST_F(FormLoad, SortieClosesTheDialog) {
    load();
    form.cmd_sortie().click();
    EXPECT_TRUE(form.unloaded);
}

}  // namespace
}  // namespace fz::test
