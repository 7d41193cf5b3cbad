// The edit state.
#include "platform/gis/gis_editor.h"

#include <string>

#include "platform/gis/host_error.h"

namespace fz::gis {

void GisEditor::setEditState(int32_t state) {
    if (state != StateNotEditing && state != StateEditing)
        throw hostError(hosterr::InvalidArgument, "There is no edit state " + std::to_string(state));
    m_state = state;
}

}  // namespace fz::gis
