// The picture of a criterion's preview: the attribute's histogram, the fuzzy number drawn over it
// with its break points lettered as their boxes are, and the counts under it. A fuzzy number out
// of order is drawn as nothing, its refusal written in its place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/preview_picture.h"
#include "preview/criterion_preview.h"

namespace fz {

// The texts the picture adds to those of the dialog.
namespace previewtext {
inline constexpr int16_t DegreeZero = 170;
inline constexpr int16_t DegreeBetween = 171;
inline constexpr int16_t DegreeOne = 172;
inline constexpr int16_t NoValue = 173;
inline constexpr int16_t MissingValues = 174;
inline constexpr int16_t FeatureCount = 175;
inline constexpr int16_t Degree = 176;
inline constexpr int16_t OutOfOrder = 132;
}  // namespace previewtext

// texts gives the localised texts by number; numbers are written with the user's decimal separator.
ui::PreviewPicture criterionPicture(const CriterionPreview& preview, const PreviewOutcome& outcome,
                                    const std::function<std::string(int16_t)>& texts);

}  // namespace fz
