// cmdStats_Click: distinct values and summary statistics of one attribute, through the host's
// data statistics, shown in the statistics window.
#include "stats/field_statistics.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/app_error.h"
#include "errors/error_report.h"
#include "host/project.h"
#include "platform/sys/locale.h"
#include "util/number_text.h"

namespace fz {

namespace {

constexpr const char* kDialogName = "frm_back";
constexpr const char* kProcedureName = "cmdStats_Click";

// The enumeration's values as the original converted them: numbers as they are, numeric text in
// the user's locale, anything else a type mismatch.
double toDouble(const host::FieldValue& value) {
    if (const double* number = std::get_if<double>(&value))
        return *number;
    if (const std::string* text = std::get_if<std::string>(&value)) {
        if (auto number = sys::locale().toDouble(*text))
            return *number;
        throw runtimeError(errc::TypeMismatch);
    }
    throw runtimeError(errc::InvalidUseOfNull);
}

std::string resultsText(const std::string& fieldName, const host::DataStatistics::Results& results,
                        int32_t distinctCount, const std::function<std::string(int16_t)>& texts) {
    const char separator = sys::locale().decimalSeparator();
    // Without a single value there is no minimum, maximum, mean or deviation to show.
    auto number = [&](double value) {
        return results.count > 0 ? NumberText(value, separator) : std::string();
    };
    const std::vector<std::string> lines{
        texts(140) + " : ",
        fieldName,
        "",
        texts(141) + " : " + number(results.minimum),
        texts(142) + " : " + number(results.maximum),
        texts(143) + " : " + number(results.mean),
        texts(144) + " : " + number(results.standardDeviation),
        texts(145) + " : " + std::to_string(results.count),
        texts(146) + " : " + std::to_string(distinctCount),
    };
    std::string text = lines.front();
    for (size_t i = 1; i < lines.size(); ++i)
        text += "\r\n" + lines[i];
    return text;
}

}  // namespace

StatisticsOutcome cmdStats_Click(const StatisticsChoice& choice, StatisticsWindow& window,
                                 const std::function<std::string(int16_t)>& texts) {
    std::string debug;  // empty until the first layer is looked at
    try {
        if (!HostApplication)
            throw runtimeError(errc::ObjectNotSet);
        std::shared_ptr<host::Map> map = HostApplication->document()->focusMap();

        std::shared_ptr<host::FeatureLayer> chosen;
        const int32_t layerCount = map->layerCount();
        for (int32_t i = 0; i < layerCount; ++i) {
            debug = "4";
            std::shared_ptr<host::Layer> layer = map->layer(i);
            if (choice.layerName && layer->name() == *choice.layerName) {
                chosen = com::query<host::FeatureLayer>(layer);
                if (!chosen)
                    throw runtimeError(errc::TypeMismatch);
            }
        }
        if (!chosen)
            throw runtimeError(errc::ObjectNotSet);
        std::unique_ptr<host::Cursor> cursor = chosen->search(false);

        if (!choice.fieldName)
            return StatisticsOutcome::NothingSelected;

        std::shared_ptr<host::DataStatistics> statistics = HostApplication->newDataStatistics();
        statistics->setField(*choice.fieldName);
        statistics->setCursor(cursor.get());
        const int32_t distinctCount = statistics->uniqueValueCount();

        window.clearValues();
        if (distinctCount <= kMaxListedValues) {
            std::vector<double> values;
            for (const host::FieldValue& value : statistics->uniqueValues())
                values.push_back(toDouble(value));
            // Stable, as the original's selection of the first smallest.
            std::stable_sort(values.begin(), values.end());
            const char separator = sys::locale().decimalSeparator();
            for (double value : values)
                window.addValue(NumberText(value, separator));
        } else {
            window.addValue("Nb > 100");
        }

        // The distinct values used the first cursor up.
        cursor = chosen->search(false);
        statistics->setCursor(cursor.get());
        window.setText(resultsText(*choice.fieldName, statistics->statistics(), distinctCount, texts));

        cursor.reset();
        statistics.reset();
        chosen.reset();
        map.reset();
        window.showModal();
        return StatisticsOutcome::Shown;
    } catch (const AppError& error) {
        ErrorReport(error, kDialogName, kProcedureName, true, error.line(), "Debug=" + debug, 0, true);
        return StatisticsOutcome::Failed;
    }
}

}  // namespace fz
