#include "metadata/metadata_texts.h"

#include "base/app_error.h"
#include "platform/sys/paths.h"

namespace fz {

namespace {

constexpr const char* kLineBreak = "\r\n";

}  // namespace

std::string criterionText(const fzy::CriterionRecord& r, const TextSource& t, const sys::Locale& locale) {
    const auto number = [&](double value) { return locale.formatDouble(value); };
    std::string text;
    text += t(147) + " " + r.attributeName + "(" + t(148) + " :" + r.aliasName + ") " + t(154) + " " +
            std::to_string(r.shapeCode) + " " + t(154) + " :" + kLineBreak;
    text += " Val_a = " + number(r.a) + kLineBreak;
    text += " Val_b = " + number(r.b) + kLineBreak;
    text += " Val_c = " + number(r.c) + kLineBreak;
    text += " Val_d = " + number(r.d) + kLineBreak;
    // A stored date outside the platform's calendar raises Overflow from the conversion.
    text += t(152) + " " + sys::joinPath(r.directory, r.shapefileName) + " " + t(156) + " " +
            locale.formatGeneralDate(r.writtenAt);
    return text;
}

std::string compositeText(const fzy::CompositeRecord& r, const TextSource& t, const sys::Locale& locale) {
    std::string text;
    text += t(147) + " " + r.attributeName + " (" + t(148) + " :" + r.aliasName + ") " + t(149) + " : " +
            kLineBreak;
    text += r.firstAttribute + " (" + t(150) + " " + sys::joinPath(r.firstDirectory, r.firstShapefile) + ")" +
            kLineBreak;
    text += t(151) + " " + kLineBreak;
    text += r.secondAttribute + " (" + t(150) + " " + sys::joinPath(r.secondDirectory, r.secondShapefile) +
            ")." + kLineBreak;
    text += " " + t(152) + " " + std::to_string(r.compositeCode) + " " + t(156) + " " +
            locale.formatGeneralDate(r.writtenAt);
    return text;
}

}  // namespace fz
