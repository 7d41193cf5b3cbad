// The host's object model as the component walks it: the application and its interfaces, the
// document's maps and events, layer lists and kinds, the workspace factory, editor and status bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/gis/feature_layer.h"
#include "platform/gis/gis_application.h"
#include "platform/gis/group_layer.h"
#include "platform/gis/host_error.h"
#include "platform/gis/raster_layer.h"
#include "tests/platform/gis/gis_fixture.h"
#include "tests/support/temp_dir.h"

namespace fz::gis {
namespace {

// Each test gets its own application and temporary directory, takes host objects from them, and
// checks both the results and the error numbers of refused calls. The same object is often reached
// by two routes, a concrete getter and an interface query, and a change made through one must show
// through the other. Two recording sinks turn event callbacks into lists of short words, so order
// and count are compared in one expectation. Sinks are connected as raw pointers to locals of the
// test.
constexpr const char* kFeatureLayerType = "{40A9E885-5533-11D0-98BE-00805F7CED21}";

// Rewinds first, so a partly read enumeration still gives its full list, and ends at the first
// null. It leaves the enumeration used up.
std::vector<std::string> names(host::EnumLayer& layers) {
    std::vector<std::string> out;
    layers.reset();
    while (auto layer = layers.next())
        out.push_back(com::query<host::Layer>(layer)->name());
    return out;
}

class HostObjectsTest : public ::testing::Test {
  protected:
    // Writes a one-row shapefile whose single field POP holds 1 and returns the .shp path. The
    // files of one test share a directory, so each call needs its own name.
    std::string shapefile(const std::string& name, OGRwkbGeometryType geometry) {
        return test::writeShapefile(
            {dir.path().string(), name, geometry, {{"POP", OFTReal, 24, 15}}, {{test::Cell(1.0)}}, {}});
    }
    // Declared before app, so it is destroyed after it: the application is gone before the
    // directory object is.
    test::TempDir dir;
    std::shared_ptr<GisApplication> app = std::make_shared<GisApplication>();
};

TEST_F(HostObjectsTest, ApplicationAnswersItsInterfacesAndHandsOutItsParts) {
    // The queries start from the base pointer, so the answer comes from the object at run time and
    // not from a C++ conversion.
    std::shared_ptr<com::Unknown> unknown = app;
    EXPECT_TRUE(com::supports<host::Application>(unknown));
    EXPECT_TRUE(com::supports<host::MxApplication>(unknown));
    EXPECT_FALSE(com::supports<host::HookHelper>(unknown));
    // Two calls must give one object, or changes made through one result would be lost to a holder
    // of the other.
    EXPECT_EQ(app->document(), app->document());
    EXPECT_TRUE(com::supports<host::ActiveViewEventsOption>(app->document()->focusMap()));

    auto editor = com::query<host::Editor>(app->findExtension("esriEditor.Editor"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->editState(), host::Editor::StateNotEditing);
    // Set through the concrete editor and read through the interface found by name, which shows
    // that both are one object.
    app->editor()->setEditState(host::Editor::StateEditing);
    EXPECT_EQ(editor->editState(), host::Editor::StateEditing);
    EXPECT_EQ(test::errorNumberOf([&] { app->editor()->setEditState(7); }), hosterr::InvalidArgument);
    // An unknown extension name gives null, not an error.
    EXPECT_EQ(app->findExtension("esriEditor.Snapping"), nullptr);

    app->statusBar()->setMessage(0, "Calcul en cours");
    EXPECT_EQ(app->gisStatusBar()->message(0), "Calcul en cours");
    // A pane that was never written reads as an empty text, while a negative pane number is an
    // error.
    EXPECT_EQ(app->gisStatusBar()->message(1), "");
    EXPECT_EQ(test::errorNumberOf([&] { app->statusBar()->setMessage(-1, "x"); }), hosterr::InvalidArgument);

    EXPECT_TRUE(app->newFieldCalculator());
    EXPECT_TRUE(app->newDataStatistics());
}

// Only top-level feature layers are listed without recursion: not a group, nor its members, nor a
// raster; with recursion the members follow their group.
TEST_F(HostObjectsTest, LayersOfATypeWithAndWithoutGroupMembers) {
    auto map = app->mapDocument()->focusGisMap();
    map->addLayer(openShapefileLayer(shapefile("parcelles", wkbPolygon)));
    map->addLayer(openShapefileLayer(shapefile("routes", wkbLineString)));
    auto group = std::make_shared<GroupLayer>("groupe");
    group->add(openShapefileLayer(shapefile("lacs", wkbPolygon)));
    map->addLayer(group);
    map->addLayer(openRasterLayer(test::writeRaster(dir.path().string(), "relief")));
    auto hidden = openShapefileLayer(shapefile("cachee", wkbPolygon));
    hidden->setSelectable(false);
    map->addLayer(hidden);

    // lacs sits inside groupe and is not counted. Positions 0 to 4 are parcelles, routes, groupe,
    // relief and cachee, which the lookups by position below rely on.
    EXPECT_EQ(map->layerCount(), 5);
    using Names = std::vector<std::string>;
    // cachee is listed although it is not selectable: the filter looks at the kind of layer alone.
    EXPECT_EQ(names(*map->layers(kFeatureLayerType, false)), (Names{"parcelles", "routes", "cachee"}));
    EXPECT_EQ(names(*map->layers(kFeatureLayerType, true)), (Names{"parcelles", "routes", "lacs", "cachee"}));
    // Groups and rasters answer host::Layer too, so this identifier drops nothing at the top
    // level.
    EXPECT_EQ(names(*map->layers(host::Layer::iid.toString(), false)),
              (Names{"parcelles", "routes", "groupe", "relief", "cachee"}));
    auto enumeration = map->layers(kFeatureLayerType, false);
    // Uses up the three top-level feature layers; from then on next must keep giving null instead
    // of starting again.
    for (int i = 0; i < 3; ++i)
        enumeration->next();
    EXPECT_EQ(enumeration->next(), nullptr);
    EXPECT_EQ(enumeration->next(), nullptr);

    EXPECT_EQ(com::query<host::FeatureLayer>(map->layer(3)), nullptr);  // the raster
    EXPECT_FALSE(com::query<host::FeatureLayer>(map->layer(4))->selectable());
    auto roads = com::query<host::FeatureLayer>(map->layer(1));
    EXPECT_EQ(roads->featureClass()->shapeType(), host::geometrytype::Polyline);
    // With five layers the last position is 4, so 5 is the first one out of range.
    EXPECT_EQ(test::errorNumberOf([&] { map->layer(5); }), hosterr::OutOfRange);
    EXPECT_EQ(test::errorNumberOf([&] { map->layers("{not an identifier}", false); }),
              hosterr::InvalidArgument);
    // The table exists beside parcelles.shp but holds no raster, and that is reported as NotFound.
    EXPECT_EQ(test::errorNumberOf([&] { openRasterLayer(dir / "parcelles.dbf"); }), hosterr::NotFound);
}

// Keeps the document events in the order they arrive. onNew lets a test run code in the middle of
// a NewDocument delivery.
class RecordingDocumentSink : public host::DocumentEvents {
  public:
    std::vector<std::string> events;
    std::function<void()> onNew;
    // The comma operator runs the parts in order: record the event, call onNew when it is set,
    // return false. The void() arm gives both branches of the conditional the same type.
    bool NewDocument() override { return record("new"), onNew ? onNew() : void(), false; }
    bool OpenDocument() override { return record("open"); }
    bool ActiveViewChanged() override { return record("view"); }
    bool BeforeCloseDocument() override { return record("before close"); }
    bool CloseDocument() override { return record("close"); }
    bool MapsChanged() override { return record("maps"); }

  private:
    bool record(const char* e) {
        events.push_back(e);
        return false;
    }
};

// Only focus changes and added layers are recorded; the other handlers are empty, so those events
// leave no trace in the list.
class RecordingMapSink : public host::MapActiveViewEvents {
  public:
    std::vector<std::string> events;
    void FocusMapChanged() override { events.push_back("focus"); }
    void AfterDraw() override {}
    void AfterItemDraw() override {}
    void ContentsChanged() override {}
    void ContentsCleared() override {}
    void ItemAdded() override { events.push_back("added"); }
    void ItemDeleted() override {}
    void ItemReordered() override {}
    void SelectionChanged() override {}
    void SpatialReferenceChanged() override {}
    void ViewRefreshed() override {}
};

TEST_F(HostObjectsTest, DocumentAndMapEventsReachTheConnectedSinks) {
    auto document = app->mapDocument();
    RecordingDocumentSink docSink, other;
    RecordingMapSink firstMapSink, secondMapSink;
    document->connect(&docSink);
    document->connect(&docSink);  // once only
    document->connect(&other);
    auto first = document->focusGisMap();
    first->connect(&firstMapSink);

    auto second = document->addMap("Carte 2");
    second->connect(&secondMapSink);
    // The event goes to the map that loses the focus: first records it, while second, which gains
    // the focus, records nothing.
    document->setFocusMap(second);
    EXPECT_EQ(document->focusMap(), second);
    document->setFocusMap(second);  // no change, no event
    EXPECT_EQ(firstMapSink.events, (std::vector<std::string>{"focus"}));
    EXPECT_TRUE(secondMapSink.events.empty());

    second->addLayer(openShapefileLayer(shapefile("parcelles", wkbPolygon)));
    EXPECT_EQ(secondMapSink.events, (std::vector<std::string>{"added"}));

    // A handler that disconnects another sink keeps that sink from the rest of the event.
    docSink.onNew = [&] { document->disconnect(&other); };
    document->newDocument();
    // "maps" comes from addMap; openDocument below gives the same closing sequence without it.
    // Changing the focus map put no "view" in the list.
    EXPECT_EQ(docSink.events, (std::vector<std::string>{"maps", "before close", "close", "new"}));
    // docSink was connected first and is called first, so its handler removes other before "new"
    // gets to it. The two closing events had already been delivered.
    EXPECT_EQ(other.events, (std::vector<std::string>{"maps", "before close", "close"}));
    // Replacing the document's maps takes the focus from second, which hears of it like any map
    // that loses it.
    EXPECT_EQ(secondMapSink.events, (std::vector<std::string>{"added", "focus"}));
    // A new document starts with one empty map, a different object from those it had before.
    EXPECT_EQ(document->maps().size(), 1u);
    EXPECT_EQ(document->focusMap()->layerCount(), 0);
    EXPECT_NE(document->focusMap(), second);

    docSink.events.clear();
    auto opened = std::make_shared<GisMap>("Ouverte");
    document->openDocument({opened});
    // The sink is still connected after newDocument; only its list was cleared.
    EXPECT_EQ(docSink.events, (std::vector<std::string>{"before close", "close", "open"}));
    EXPECT_EQ(document->focusMap(), opened);
    // second left the document with newDocument, and a map outside the document cannot take the
    // focus.
    EXPECT_EQ(test::errorNumberOf([&] { document->setFocusMap(second); }), hosterr::InvalidArgument);
    // An empty list is refused, as it would leave no map to have the focus.
    EXPECT_EQ(test::errorNumberOf([&] { document->openDocument({}); }), hosterr::InvalidArgument);
}

// "Ajouter shape": a directory opened as a workspace, a class opened by base name, a new layer.
TEST_F(HostObjectsTest, WorkspaceFactoryOpensClassesByBaseNameForANewLayer) {
    shapefile("parcelles", wkbPolygon);
    std::ofstream(dir / "notes.txt") << "notes";
    auto factory = app->newShapefileWorkspaceFactory();
    auto workspace = factory->openFromFile(dir.path().string() + "/");
    // The trailing slash given above must not survive: pathName is the canonical path, with links
    // resolved as well.
    EXPECT_EQ(workspace->pathName(), std::filesystem::canonical(dir.path()).string());
    auto featureClass = workspace->openFeatureClass("parcelles");
    EXPECT_EQ(featureClass->aliasName(), "parcelles");
    EXPECT_EQ(featureClass->workspacePath(), workspace->pathName());

    auto layer = app->newFeatureLayer();
    EXPECT_EQ(layer->featureClass(), nullptr);
    // A new layer has no feature class, so a search has nothing to read and is refused until
    // setFeatureClass is called.
    EXPECT_EQ(test::errorNumberOf([&] { layer->search(false); }), hosterr::NotSupported);
    layer->setFeatureClass(featureClass);
    // The search runs only if the layer gives back the very class it was given; otherwise the null
    // cursor stops the test at the assertion.
    auto cursor = layer->featureClass() == featureClass ? layer->search(false) : nullptr;
    ASSERT_TRUE(cursor);
    EXPECT_TRUE(cursor->next());

    EXPECT_EQ(workspace->openFeatureClass("parcelles.shp")->aliasName(), "parcelles");
    // notes.txt is in the directory, but a base name finds shapefiles only.
    EXPECT_EQ(test::errorNumberOf([&] { workspace->openFeatureClass("notes"); }), hosterr::NotFound);
    EXPECT_EQ(test::errorNumberOf([&] { workspace->openFeatureClass("../parcelles"); }), hosterr::NotFound);
    EXPECT_EQ(test::errorNumberOf([&] { factory->openFromFile(dir / "absent"); }), hosterr::NotFound);
}

}  // namespace
}  // namespace fz::gis
