// The layer list, the attribute list and "Ajouter shape" on the dialog in memory over our GDAL
// host, acted on as a user does: a mouse release over an entry or over a list's empty part, the
// file dialog answered or cancelled.
#include "dialog/layer_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "dialog/frm_back_events.h"
#include "platform/gis/raster_layer.h"
#include "tests/dialog/dialog_fixture.h"

namespace fz::test {
namespace {

class LayerSelection : public DialogTest {
  protected:
    // The entry is looked up by its text and the first match wins, so "parcelles" in a list that
    // holds it at 0 and again later is released at 0. A failed ASSERT leaves only this helper; the
    // calling test runs on.
    void releaseOnLayer(const std::string& name) {
        const auto& items = form.Lst_shapes().items;
        const auto found = std::find(items.begin(), items.end(), name);
        ASSERT_NE(found, items.end()) << name;
        form.Lst_shapes().releaseMouse(static_cast<int>(found - items.begin()));
    }
    // The state a choice writes: the three variables and the attribute list.
    void expectChosen(const std::string& name, const std::string& directory, int32_t index,
                      const std::vector<std::string>& fields) {
        EXPECT_EQ(context.CurrentShapefileName, name);
        EXPECT_EQ(context.CurrentDirectory, directory);
        EXPECT_EQ(context.CurrentLayerIndex, index);
        EXPECT_EQ(form.Lst_fields().items, fields);
    }
};

// The map holds a/parcelles at 0, a/communes at 1 and b/parcelles at 2. The release lands on the
// first entry called "parcelles", yet index 2 and folder b are expected: the name decides, not the
// position in the list.
TEST_F(LayerSelection, ChoosingALayerMakesTheLastLayerOfThatNameCurrent) {
    addLayer(writeParcels("parcelles", "a"));
    addLayer(writeParcels("communes", "a"));
    // The layer repeats a name from another folder and mixes column types on purpose. Of its seven
    // columns NOM, QUAND and FLAG must drop out, which leaves four.
    addLayer(writeShapefile({folder("b"),
                             "parcelles",
                             wkbPolygon,
                             {{"SMALL", OFTInteger, 4},
                              {"BIG", OFTInteger64, 12},
                              {"SINGLE", OFTReal, 13, 3},
                              {"NOM", OFTString, 10},
                              {"DOUBLE", OFTReal, 24, 15},
                              {"QUAND", OFTDate},
                              {"FLAG", OFTString, 1}},
                             {},
                             {}}));
    load();
    // Both boxes are filled before the release so that the test can tell the one that is emptied
    // from the one that is kept.
    form.Txt_new_name().setText("typed");
    form.Txt_val_b().setText("2,5");
    releaseOnLayer("parcelles");

    // Numeric attributes only (type codes below 4), by name, in the table's order.
    expectChosen("parcelles", folder("b"), 2, {"SMALL", "BIG", "SINGLE", "DOUBLE"});
    EXPECT_EQ(form.Txt_new_name().text(), "");
    EXPECT_EQ(form.Txt_val_b().text(), "2,5");  // the break points are not touched
    EXPECT_TRUE(ui.boxes.empty());

    // Another choice overwrites all three.
    releaseOnLayer("communes");
    // The index goes from 2 back to 1 and the attributes are replaced, not appended: nothing of
    // SMALL to DOUBLE is left in the list.
    expectChosen("communes", folder("a"), 1, {"ID", "POP"});
}

TEST_F(LayerSelection, AReleaseOverTheEmptyPartOfTheLayerListChangesNothing) {
    addLayer(writeParcels("parcelles"));
    load();
    // Values that no layer here could produce are put in directly, so a handler that did any work
    // on the release would overwrite them visibly.
    context.CurrentShapefileName = "earlier";
    form.Lst_fields().items = {"kept"};
    form.Lst_shapes().releaseMouse(std::nullopt);
    EXPECT_EQ(context.CurrentShapefileName, "earlier");
    EXPECT_EQ(form.Lst_fields().items, std::vector<std::string>{"kept"});
    // Moving the selection with the keys or from the program runs nothing either.
    form.Lst_shapes().select(0);
    // The entry selected just above is "parcelles"; a handler tied to the selection instead of the
    // mouse release would have stored that name.
    EXPECT_EQ(context.CurrentShapefileName, "earlier");
}

// A failure is shown with the stage reached; what was stored before it stays.
TEST_F(LayerSelection, FailuresOfTheLayerChoiceAreShownWithTheStage) {
    // The box text is checked only at its two ends, start as a prefix and stage as a suffix, so
    // the wording between them is free. The last two members are the state the failed choice must
    // leave behind.
    struct Case {
        std::string what;
        std::function<void()> arrange;
        std::string start;  // the error's number and description
        std::string stage;
        std::string currentName;  // CurrentShapefileName afterwards
        std::vector<std::string> fields;
    };
    const std::string unset = "91  Object variable or With block variable not set";
    // The later the stage, the more has been stored. Without a host nothing has, so both "earlier"
    // values survive. In the other cases the name is already written, and with the table gone the
    // attribute list has been emptied but not refilled, hence no fields. That last case checks
    // only the minus sign of its error number.
    const std::vector<Case> cases{
        {"no host application",
         [this] { context.HostApplication.reset(); },
         unset,
         "Debug=",
         "earlier",
         {"earlier"}},
        // The first layer of the name was chosen before the second failed.
        {"a raster layer of that name",
         [this] { map().addLayer(gis::openRasterLayer(writeRaster(folder("data"), "parcelles"))); },
         "13  Type mismatch",
         "Debug=6",
         "parcelles",
         {"ID", "POP"}},
        {"a feature layer without its class",
         [this] {
             // A feature layer fresh from the application has no feature class behind it. Bearing
             // the listed name is enough for the handler to reach it after the good layer.
             const auto unread = com::query<host::Layer>(app->newFeatureLayer());
             unread->setName("parcelles");
             map().addLayer(unread);
         },
         unset,
         "Debug=7",
         "parcelles",
         {"ID", "POP"}},
        {"a table gone from the disk",
         [this] { std::filesystem::remove(folder("data") + "/parcelles.dbf"); },
         "-",
         "Debug=9",
         "parcelles",
         {}},
    };
    for (const Case& c : cases) {
        // A new host for each case gives an empty map. Otherwise the raster of the second case
        // would still bear "parcelles" and stop the third one too early. It also restores the host
        // that the first case takes away.
        app = std::make_shared<gis::GisApplication>();
        context.HostApplication = app;
        context.CurrentShapefileName = "earlier";
        ui.boxes.clear();
        addLayer(writeParcels("parcelles"));
        // A dialog of its own, with its lists filled by hand, gives even the case without a host
        // an entry to release over.
        memory::FrmBack dialog;
        dialog.Lst_shapes().items = {"parcelles"};
        dialog.Lst_fields().items = {"earlier"};
        connectHandlers(context, dialog);
        // This has to follow addLayer: the extra layers must come after the good one in the map,
        // and the table must vanish under a layer that is already open.
        c.arrange();
        dialog.Lst_shapes().releaseMouse(0);

        ASSERT_EQ(ui.boxes.size(), 1u) << c.what;
        const std::string& text = ui.boxes[0].text;
        EXPECT_EQ(text.substr(0, c.start.size()), c.start) << c.what;
        EXPECT_TRUE(text.ends_with(c.stage)) << c.what << ": " << text;
        EXPECT_EQ(ui.boxes[0].icon, ui::Icon::None) << c.what;
        EXPECT_EQ(ui.boxes[0].title, "Sarvik_fuzzy") << c.what;
        EXPECT_EQ(context.CurrentShapefileName, c.currentName) << c.what;
        EXPECT_EQ(dialog.Lst_fields().items, c.fields) << c.what;
    }
}

// The output name proposed for the chosen attribute, checked against every listed attribute: one
// warning for each entry that bears it.
TEST_F(LayerSelection, ChoosingAnAttributeProposesItsOutputNameAndWarnsOncePerClash) {
    // The typed name is in the box before the release; proposed is what the box must hold after
    // it, and warnings counts the listed attributes equal to that.
    struct Case {
        std::string what;
        std::vector<std::string> fields;
        std::optional<int> releasedOn;  // nullopt: the list's empty part
        std::string typedName;
        std::string proposed;
        size_t warnings;
    };
    // The proposal is "FZY_" before the chosen entry: entry 1 of the fourth case is FZY_POP, so
    // FZY_FZY_POP is proposed and entry 2 clashes once. On the empty part nothing is proposed, but
    // the check still runs on what was typed: "ID" clashes with the attribute ID, while an empty
    // name matches none.
    const std::vector<Case> cases{
        {"a fresh name", {"ID", "POP"}, 1, "", "FZY_POP", 0},
        {"an earlier run's output", {"ID", "POP", "FZY_POP"}, 1, "", "FZY_POP", 1},
        {"listed twice", {"FZY_POP", "POP", "FZY_POP"}, 1, "", "FZY_POP", 2},
        {"the output itself chosen", {"POP", "FZY_POP", "FZY_FZY_POP"}, 1, "", "FZY_FZY_POP", 1},
        {"the empty part keeps a typed name", {"ID", "POP"}, std::nullopt, "ID", "ID", 1},
        {"the empty part with nothing typed", {"ID", "POP"}, std::nullopt, "", "", 0},
        {"exact comparison", {"fzy_pop", "POP"}, 1, "", "FZY_POP", 0},
    };
    load();
    // The shape is chosen once, before the loop. It hides Txt_val_d, and each case then has to
    // leave both the shape and that hidden box as they are.
    form.cmd_nf(2).click();
    for (const Case& c : cases) {
        ui.boxes.clear();
        form.Lst_fields().items = c.fields;
        // The case before may have left entry 1 selected; the empty-part cases need a list in
        // which nothing is chosen.
        form.Lst_fields().selected = -1;
        form.Txt_new_name().setText(c.typedName);
        // The boxes are filled again for each case, since otherwise they would already be empty
        // from the previous one. A release over the empty part has to clear them as well.
        for (TextBox& box : breakPointBoxes(form))
            box.setText("7");
        form.Lst_fields().releaseMouse(c.releasedOn);

        EXPECT_EQ(form.Txt_new_name().text(), c.proposed) << c.what;
        ASSERT_EQ(ui.boxes.size(), c.warnings) << c.what;
        for (const auto& box : ui.boxes) {
            EXPECT_EQ(box.text, shipped(157)) << c.what;
            EXPECT_EQ(box.title, shipped(158)) << c.what;
            EXPECT_EQ(box.icon, ui::Icon::None) << c.what;
        }
        // The boxes are emptied; which of them the triangle shows stays.
        for (const TextBox& box : breakPointBoxes(form))
            EXPECT_EQ(box.text(), "") << c.what;
        EXPECT_FALSE(form.Txt_val_d().visible()) << c.what;
        EXPECT_EQ(context.CurrentShape, 2) << c.what;
    }
}

TEST_F(LayerSelection, AddingAShapefileListsItAndPutsItInTheMapWithoutChoosingIt) {
    addLayer(writeParcels("communes", "a"));
    load();
    // A layer is chosen first so that there is a current choice for the added file to leave alone.
    form.Lst_shapes().releaseMouse(0);
    const std::string added =
        writeShapefile({folder("données"),
                        "parcelles",
                        wkbPolygon,
                        {{"SURF", OFTReal, 24, 15}, {"NOM", OFTString, 8}, {"CODE", OFTInteger, 5}},
                        {},
                        {}});
    // One answer for the one request expected. The folder has an accent in its name, so the path
    // must survive as text and not only as ASCII.
    ui.fileAnswers = {added};
    form.Txt_new_name().setText("FZY_POP");
    form.cmd_open_shape().click();

    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].title, "Définir le fichier shape contenant la donnée à traiter");
    EXPECT_EQ(ui.fileRequests[0].filters, (std::vector<ui::FileFilter>{{"Fichiers shape (*.shp)", "*.shp"},
                                                                       {"Tous les fichiers (*.*)", "*.*"}}));
    EXPECT_EQ(context.AddedShapefileDirectory, folder("données"));
    EXPECT_EQ(context.AddedShapefileName, "parcelles");
    EXPECT_EQ(form.Lst_shapes().items, (std::vector<std::string>{"communes", "parcelles"}));
    // The new entry is appended without taking the selection, which stays on "communes" at 0.
    EXPECT_EQ(form.Lst_shapes().selected, 0);
    // The attribute list already shows the added file's numeric columns, without NOM, although the
    // current layer is still "communes".
    EXPECT_EQ(form.Lst_fields().items, (std::vector<std::string>{"SURF", "CODE"}));  // their aliases
    EXPECT_EQ(form.Txt_new_name().text(), "");
    // The count is asserted because the next line reads layer 1.
    ASSERT_EQ(map().layerCount(), 2);
    EXPECT_EQ(map().layer(1)->name(), "parcelles");
    // The chosen layer is still the earlier one, until the user chooses the new entry.
    expectChosen("communes", folder("a"), 0, {"SURF", "CODE"});
    EXPECT_TRUE(ui.boxes.empty());
    releaseOnLayer("parcelles");
    expectChosen("parcelles", folder("données"), 1, {"SURF", "CODE"});
}

TEST_F(LayerSelection, ACancelledFileDialogChangesNothing) {
    load();
    context.AddedShapefileDirectory = "/earlier";
    context.AddedShapefileName = "earlier";
    // No answer was queued, so the request ends as a cancelled dialog.
    form.cmd_open_shape().click();
    EXPECT_EQ(ui.fileRequests.size(), 1u);
    // The two variables of the added file are emptied even on a cancel; the list and the map are
    // what stays as it was.
    EXPECT_EQ(context.AddedShapefileDirectory, "");
    EXPECT_EQ(context.AddedShapefileName, "");
    EXPECT_TRUE(form.Lst_shapes().items.empty());
    EXPECT_EQ(map().layerCount(), 0);
    EXPECT_TRUE(ui.boxes.empty());
}

// A file that the host cannot open as a shapefile: the error report, and the entry stays.
TEST_F(LayerSelection, AFileThatIsNoShapefileEndsInTheErrorReportAndItsEntryStays) {
    struct Case {
        std::string what;
        std::string file;
        std::string entry;
    };
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the dialog is asked for it.
    std::ofstream(folder("data") + "/notes.txt") << "no shapes here";
    const std::vector<Case> cases{
        {"a text file through the second filter", folder("data") + "/notes.txt", "notes"},
        {"a folder that is not there", folder("missing") + "/parcelles.shp", "parcelles"},
    };
    load();
    for (const Case& c : cases) {
        ui.boxes.clear();
        // The log is removed so that it holds this case's report alone when the whole file is
        // compared below.
        std::filesystem::remove(logPath);
        // Answers are matched to requests by position and the requests of earlier cases stay
        // recorded. Empty answers fill those places: in the second case one request exists, so the
        // list becomes "" and then the file.
        ui.fileAnswers.assign(ui.fileRequests.size(), "");
        ui.fileAnswers.push_back(c.file);
        form.cmd_open_shape().click();

        // Entries pile up from case to case, so the one just added is the last.
        EXPECT_EQ(form.Lst_shapes().items.back(), c.entry) << c.what;
        EXPECT_EQ(map().layerCount(), 0) << c.what;
        ASSERT_EQ(ui.boxes.size(), 1u) << c.what;
        const std::string& report = ui.boxes[0].text;
        EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Critical) << c.what;
        EXPECT_NE(report.find(" in frm_back("), std::string::npos) << c.what << report;
        EXPECT_NE(report.find(") - cmd_open_shape_Click\r\n"), std::string::npos) << c.what << report;
        EXPECT_TRUE(report.ends_with("\r\nDebug=\r\n")) << c.what << report;
        // The log receives the very text of the box, closed by one more CR LF.
        EXPECT_EQ(fileBytes(logPath), report + "\r\n") << c.what;
    }
}

// The chosen path split at its last separator, its last four characters removed whatever they are.
TEST_F(LayerSelection, TheChosenPathGivesTheDirectoryAndTheName) {
    struct Case {
        std::string path;
        std::string directory;
        std::string name;
        int32_t error;
    };
    // In "archive.tar.gz" the last four characters are "r.gz", which leaves "archive.ta". In
    // "éléments.été" they are ".été"; four bytes would cut through the middle of an é. A path with
    // no separator raises the error, and both variables stay empty.
    const std::vector<Case> cases{
        {"/data/parcelles.shp", "/data", "parcelles", 0},
        {"/data/notes.txt", "/data", "notes", 0},
        {"/data/carte.SHP", "/data", "carte", 0},
        {"/data/archive.tar.gz", "/data", "archive.ta", 0},
        {"/données/éléments.été", "/données", "éléments", 0},  // characters, not bytes
        {"/parcelles.shp", "/", "parcelles", 0},               // the root is "/"
        {"parcelles.shp", "", "", errc::InvalidProcedureCall},
        {"abc", "", "", errc::InvalidProcedureCall},
    };
    for (const Case& c : cases) {
        // Cleared so that a failing path cannot pass or fail on what the previous one stored.
        context.AddedShapefileDirectory.clear();
        context.AddedShapefileName.clear();
        ui.fileAnswers = {c.path};
        // With no request on record, the single answer belongs to the next one.
        ui.fileRequests.clear();
        // Called directly and not through the button, so the error number reaches the test instead
        // of ending in a report.
        EXPECT_EQ(errorNumberOf([&] { OpenShapefileDialog(context); }), c.error) << c.path;
        EXPECT_EQ(context.AddedShapefileDirectory, c.directory) << c.path;
        EXPECT_EQ(context.AddedShapefileName, c.name) << c.path;
    }
}

}  // namespace
}  // namespace fz::test
