#include "metadata/metadata_viewer.h"

#include "base/app_error.h"
#include "host/project.h"
#include "metadata/io_fzyext.h"
#include "metadata/metadata_texts.h"
#include "metadata/metadata_window.h"
#include "metadata/stage_message.h"

namespace fz {

void sum_table_Click(const std::string& selectedAttribute) {
    int debug = 0;
    try {
        debug = 1;
        fzy_io_open(CurrentDirectory, CurrentShapefileName);
        debug = 2;
        const std::string& name = selectedAttribute;
        debug = 3;
        const bool criterionFound = fzy_io_numberinfo(name);
        debug = 4;
        // A composite record's text replaces the criterion text when both are found.
        const bool compositeFound = fzy_io_recordinfo(name);
        debug = 5;
        if (!criterionFound && !compositeFound)
            metadataWindow().setText(metadataTexts()(kNoMetadataText));
        fzy_io_close();
        fzy_io_show();
    } catch (const AppError& e) {
        // The file is never left open behind a report.
        try {
            fzy_io_close();
        } catch (const AppError&) {
        }
        showStageError(e, " Sum_table Debug=", debug);
    }
}

}  // namespace fz
