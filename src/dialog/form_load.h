// The criterion dialog's start-up and its closing: the language, the texts, the shape icons and
// the list of the layers the user may choose; "Sortir".
#pragma once

#include "dialog/component_context.h"
#include "dialog/frm_back.h"

namespace fz {

// The dialog's load: the language start-up and the language list, the texts of the current
// language, the shape icons 101 to 105 on cmd_nf_1 to cmd_nf_5, then in Lst_shapes the names of
// the focus map's top-level polygon feature layers that are selectable and whose data do not lie
// in a personal geodatabase (a workspace path ending with ".mdb"), in map order, duplicates
// included. A failure from the texts on is shown in a box with the stage reached ("Debug=6 dans
// form_load"); what was done stays, and the dialog opens all the same.
void Form_Load(ComponentContext& context, frm_back& form);

// "Sortir": closes the dialog. Nothing is saved or reset.
void cmd_sortie_Click(frm_back& form);

}  // namespace fz
