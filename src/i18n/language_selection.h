// The language start-up of the dialog, its language list and the switch of language.
#pragma once

#include <cstdint>
#include <string>

#include "i18n/translatable.h"

namespace fz {

// Creates TextResources afresh, opens text.mdb beside the component and loads the stored language.
// Every failure is told in a box; the caller goes on in any case.
void InitLanguage();
// The start-up of a batch run: as InitLanguage, with code in place of the stored language unless it
// is empty. Nothing is stored.
void InitRunLanguage(const std::string& code);

// Fills the language list and selects the current language in it, which runs the list's click.
void FillLanguageCombo(ListControl& listlang1);
// Selects the first entry equal to text (exact) and gives its index, or -1.
int16_t SelectListItem(ListControl& list, const std::string& text);
// The language list's click: loads the chosen language if it changed, applies the texts to the
// dialog and stores the choice.
void listlang1_Click(ListControl& listlang1, TranslatableForm& frm_back);

}  // namespace fz
