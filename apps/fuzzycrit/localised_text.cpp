#include "apps/fuzzycrit/localised_text.h"

#include "i18n/text_resources.h"

namespace fz::cli {

std::string localisedText(int16_t number) {
    return TextResources ? TextResources->ResourceString(number) : std::string();
}

}  // namespace fz::cli
