#include "tests/metadata/fuzz/fzy_exercise.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/project.h"
#include "metadata/io_fzyext.h"
#include "metadata/metadata_window.h"
#include "platform/ui/user_interface.h"
#include "tests/metadata/fzy_fixture.h"
#include "tests/metadata/memory_host.h"

namespace fz::test {

namespace {

void require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

bool sweepReported(const ui::RecordingUserInterface& ui, std::size_t from) {
    for (std::size_t i = from; i < ui.boxes.size(); ++i)
        if (ui.boxes[i].text.find(" fzy_io_valid Debug=") != std::string::npos)
            return true;
    return false;
}

}  // namespace

void exerciseFzyFile(const std::string& dir, const std::string& bytes) {
    const std::string path = dir + "/roads.fzy";
    writeBytes(path, bytes);

    ui::RecordingUserInterface ui;
    ui::ScopedUserInterface scopedUi(ui);
    RecordingMetadataWindow window;
    MetadataWindow* previousWindow = installMetadataWindow(&window);
    auto app = std::make_shared<MemoryApplication>();
    app->addLayer("roads", {"A", "FZY_A"});
    HostApplication = app;

    std::string name = "roads";
    fzy_io_open(dir, name);
    fzy_io_numberinfo("A");
    fzy_io_recordinfo("A");

    const std::string beforeSweep = readBytes(path);
    std::size_t boxes = ui.boxes.size();
    fzy_io_valid("roads", dir);
    // A walk that breaks off leaves the file as it was.
    if (sweepReported(ui, boxes))
        require(readBytes(path) == beforeSweep, "a failed sweep changed the file");
    require(!std::filesystem::exists(dir + "/roads.tmp"), "a temporary file stayed");

    // A sweep that went through leaves a file that the next sweep walks whole and leaves alone.
    if (!sweepReported(ui, boxes) && ui.boxes.size() == boxes) {
        const std::string afterSweep = readBytes(path);
        boxes = ui.boxes.size();
        fzy_io_valid("roads", dir);
        require(ui.boxes.size() == boxes, "a second sweep found the file damaged");
        require(readBytes(path) == afterSweep, "a second sweep changed the file");
    }
    fzy_io_close();

    HostApplication.reset();
    installMetadataWindow(previousWindow);
}

}  // namespace fz::test
