// The picture of a criterion's preview: the attribute's histogram, the fuzzy number drawn over it
// with its break points lettered as their boxes are, and the counts under it. A fuzzy number out
// of order is drawn as nothing, its refusal written in its place.
#pragma once

#include "i18n/text_numbers.h"
#include "platform/sys/locale.h"
#include "platform/ui/preview_picture.h"
#include "preview/criterion_preview.h"

namespace fz {

// texts gives the localised texts by number; numbers are written with the locale's decimal separator.
ui::PreviewPicture criterionPicture(const CriterionPreview& preview, const PreviewOutcome& outcome,
                                    const TextSource& texts, const sys::Locale& locale);

}  // namespace fz
