#include "metadata/metadata_texts.h"

#include <utility>

#include "base/app_error.h"
#include "platform/sys/locale.h"
#include "platform/sys/paths.h"

namespace fz {

namespace {

TextSource& installed() {
    static TextSource current;
    return current;
}

constexpr const char* kLineBreak = "\r\n";

std::string number(double value) {
    return sys::locale().formatDouble(value);
}
// A stored date outside the platform's calendar raises Overflow from the conversion.
std::string date(sys::OleDate value) {
    return sys::locale().formatGeneralDate(value);
}

}  // namespace

const TextSource& metadataTexts() {
    static const TextSource none = [](int16_t) { return std::string(); };
    return installed() ? installed() : none;
}

TextSource installMetadataTexts(TextSource texts) {
    return std::exchange(installed(), std::move(texts));
}

std::string criterionText(const fzy::CriterionRecord& r, const TextSource& t) {
    std::string text;
    text += t(147) + " " + r.attributeName + "(" + t(148) + " :" + r.aliasName + ") " + t(154) + " " +
            std::to_string(r.shapeCode) + " " + t(154) + " :" + kLineBreak;
    text += " Val_a = " + number(r.a) + kLineBreak;
    text += " Val_b = " + number(r.b) + kLineBreak;
    text += " Val_c = " + number(r.c) + kLineBreak;
    text += " Val_d = " + number(r.d) + kLineBreak;
    text +=
        t(152) + " " + sys::joinPath(r.directory, r.shapefileName) + " " + t(156) + " " + date(r.writtenAt);
    return text;
}

std::string compositeText(const fzy::CompositeRecord& r, const TextSource& t) {
    std::string text;
    text += t(147) + " " + r.attributeName + " (" + t(148) + " :" + r.aliasName + ") " + t(149) + " : " +
            kLineBreak;
    text += r.firstAttribute + " (" + t(150) + " " + sys::joinPath(r.firstDirectory, r.firstShapefile) + ")" +
            kLineBreak;
    text += t(151) + " " + kLineBreak;
    text += r.secondAttribute + " (" + t(150) + " " + sys::joinPath(r.secondDirectory, r.secondShapefile) +
            ")." + kLineBreak;
    text += " " + t(152) + " " + std::to_string(r.compositeCode) + " " + t(156) + " " + date(r.writtenAt);
    return text;
}

}  // namespace fz
