// The computation run behind "Calculer": checks the dialog's choices, adds the output attribute,
// fills it with every feature's degree through the host's field calculator, records the criterion
// in the layer's metadata file and gives back the refreshed attribute list. The dialog and the
// batch front end run this same code.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fz {

// The dialog's current choices when the button is pressed.
struct CriterionChoice {
    int32_t layerIndex = 0;                // CurrentLayerIndex
    std::string shapefileName;             // CurrentShapefileName
    std::string directory;                 // CurrentDirectory
    int16_t shape = 0;                     // CurrentShape
    std::optional<std::string> fieldName;  // selected entry of Lst_fields; nullopt: none
    std::array<std::string, 4> boxes;      // texts of Txt_val_a to Txt_val_d
    std::string wantedName;                // text of Txt_new_name
};

enum class CriterionOutcome {
    Done,     // computed, recorded, message 162 shown
    Refused,  // 131, 132 or 133 shown; nothing computed
    Failed,   // handed to the error report
};

struct CriterionResult {
    CriterionOutcome outcome = CriterionOutcome::Refused;
    // CurrentShapefileName as the metadata store left it (".shp" removed once the file was opened).
    std::string shapefileName;
    // The numeric attributes of the layer once the list was refreshed, in table order; nullopt
    // when the run ended before that.
    std::optional<std::vector<std::string>> fields;
};

// The longest attribute name the run forms on its own.
inline constexpr size_t kOutputNameLength = 10;

// OutputName from the wanted name: unchanged up to 10 characters; otherwise its first 10, made
// unique among existingNames (exact comparison) by a counter in place of the last characters. A
// name that is cut is cut further, a character at a time, until the table can hold it (fits).
std::string formOutputName(const std::string& wantedName, const std::vector<std::string>& existingNames,
                           const std::function<bool(const std::string&)>& fits = {});

// cmd_go_Click: reaches the user through fz::ui, the host through HostApplication, the metadata
// file through the fzy_io_ operations; texts gives the localised texts by number.
CriterionResult cmd_go_Click(const CriterionChoice& choice, const std::function<std::string(int16_t)>& texts);

}  // namespace fz
