// fuzzycrit preview: the preview of a criterion over LAYER's attribute written as a PNG picture,
// and the four counts on standard output, one "label count" per line.
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "apps/fuzzycrit/chosen_layer.h"
#include "apps/fuzzycrit/commands.h"
#include "apps/fuzzycrit/localised_text.h"
#include "errors/app_error.h"
#include "host/project.h"
#include "i18n/text_resources.h"
#include "platform/ui/preview_image.h"
#include "platform/ui/user_interface.h"
#include "preview/criterion_picture.h"
#include "preview/criterion_preview.h"

namespace fz::cli {

namespace {

constexpr const char* kDefaultSize = "800x500";
constexpr int kMinSide = 100;
constexpr int kMaxSide = 8000;

int side(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < kMinSide ||
        value > kMaxSide)
        return 0;
    return value;
}

// WxH, each side from 100 to 8000 pixels.
std::pair<int, int> parseSize(const std::string& text) {
    const size_t x = text.find('x');
    const int width = x == std::string::npos ? 0 : side(std::string_view(text).substr(0, x));
    const int height = x == std::string::npos ? 0 : side(std::string_view(text).substr(x + 1));
    if (width == 0 || height == 0)
        throw UsageError("--size takes WxH, each from " + std::to_string(kMinSide) + " to " +
                         std::to_string(kMaxSide) + " pixels, not \"" + text + "\"");
    return {width, height};
}

void printCounts(const MembershipCounts& counts) {
    const std::string out = "zero " + std::to_string(counts.zero) + "\npartial " +
                            std::to_string(counts.partial) + "\none " + std::to_string(counts.one) +
                            "\nnone " + std::to_string(counts.none) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0)
        throw runtimeError(errc::DeviceIoError);
}

}  // namespace

int runPreview(const Options& options) {
    if (options.positional.size() != 1)
        throw UsageError("preview takes one LAYER");
    const auto [width, height] = parseSize(options.size.value_or(kDefaultSize));
    const std::vector<std::string> listed = chooseLayer(options.positional[0]);
    const std::string& field = selectField(listed, *options.field);
    std::shared_ptr<host::FeatureLayer> layer =
        com::query<host::FeatureLayer>(HostApplication->document()->focusMap()->layer(CurrentLayerIndex));
    if (!layer)
        throw runtimeError(errc::TypeMismatch);

    const CriterionPreview preview = CriterionPreview::open(*layer, field);
    const PreviewOutcome outcome = preview.follow(*options.shape, options.boxes);
    ui::PreviewPicture picture = criterionPicture(preview, outcome, localisedText);
    picture.fontFamily = TextResources ? TextResources->FontName : std::string();
    ui::writePreviewPng(picture, width, height, *options.png);

    // The picture shows what the dialog would say; the refusal and the failure are told as well.
    if (!outcome.inOrder) {
        ui::userInterface().messageBox(picture.message, ui::Icon::Critical);
        return kExitRefused;
    }
    if (outcome.failure)
        throw *outcome.failure;
    printCounts(*outcome.counts);
    return kExitDone;
}

}  // namespace fz::cli
