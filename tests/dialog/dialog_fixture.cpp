#include "tests/dialog/dialog_fixture.h"

#include <filesystem>

#include "dialog/form_load.h"
#include "dialog/frm_back_events.h"
#include "tests/apps/shipped_texts.h"
#include "tests/support/run_process.h"
#include "tests/support/test_world.h"

namespace fz::test {

namespace {

namespace fs = std::filesystem;

// The test's installation folder with the texts the build ships.
std::string shippedInstallation() {
    const fs::path folder = testFolder() / "installation";
    fs::create_directories(folder);
    fs::copy_file(fs::path(buildBin()) / "text.mdb", folder / "text.mdb",
                  fs::copy_options::overwrite_existing);
    return folder.string();
}

}  // namespace

DialogTest::DialogTest()
    : installation(shippedInstallation()),
      logPath((testFolder() / "Sarvik_fuzzy.log").string()),
      context(ui, windows, locale, installation, logPath) {
    context.HostApplication = app;
}

std::string DialogTest::writeParcels(const std::string& name, const std::string& folderName,
                                     OGRwkbGeometryType geometry,
                                     const std::vector<std::optional<double>>& pop) {
    const std::string directory = folder(folderName);
    std::vector<std::vector<Cell>> rows;
    for (size_t i = 0; i < pop.size(); ++i)
        rows.push_back(
            {static_cast<int64_t>(i + 1), pop[i] ? Cell(*pop[i]) : Cell(), std::string("n"), Cell()});
    return writeShapefile(
        {directory,
         name,
         geometry,
         {{"ID", OFTInteger, 9}, {"POP", OFTReal, 24, 15}, {"NOM", OFTString, 10}, {"DATE_REL", OFTDate}},
         rows,
         {}});
}

std::shared_ptr<gis::GisFeatureLayer> DialogTest::addLayer(const std::string& shp) {
    std::shared_ptr<gis::GisFeatureLayer> layer = gis::openShapefileLayer(shp);
    map().addLayer(layer);
    return layer;
}

void DialogTest::load() {
    connectHandlers(context, form);
    Form_Load(context, form);
}

std::string DialogTest::shipped(int number, const std::string& language) {
    return shippedText(number, language);
}

std::string DialogTest::folder(const std::string& name) const {
    const fs::path path = testFolder() / name;
    fs::create_directories(path);
    return path.string();
}

}  // namespace fz::test
