// Values out of texts of the form key, value, end mark (a control's tag: "tt=45,").
#pragma once

#include <string>
#include <string_view>

namespace fz {

// The value after the first key, up to the first end mark after it; with no end mark the value
// runs to the end of the text when toEnd holds, else it is empty. An empty end mark never matches.
// An empty result becomes defaultText.
std::string GetTaggedText(std::string_view text, std::string_view key, std::string_view endMark, bool toEnd,
                          std::string_view defaultText = {});

// Without surrounding blanks, leading line breaks and blanks, and trailing line breaks.
std::string TrimLineBreaks(std::string_view text);

}  // namespace fz
