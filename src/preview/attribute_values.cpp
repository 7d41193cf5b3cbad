#include "preview/attribute_values.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>

#include "base/app_error.h"
#include "base/number_sort.h"

namespace fz {

AttributeValues sortValues(std::vector<double> numbers, int64_t missing) {
    // NaN has no place in an order; the sort needs it out of the way.
    const auto ordered =
        std::partition(numbers.begin(), numbers.end(), [](double v) { return !std::isnan(v); });
    AttributeValues values;
    values.notANumber = numbers.end() - ordered;
    numbers.erase(ordered, numbers.end());
    sortNumbers(numbers);
    values.sorted = std::move(numbers);
    values.missing = missing;
    return values;
}

AttributeValues readAttributeValues(host::FeatureLayer& layer, const std::string& fieldName) {
    std::unique_ptr<host::Cursor> cursor = layer.search(false);
    const int32_t field = cursor->findField(fieldName);
    if (field < 0)
        throw runtimeError(errc::InvalidProcedureCall);
    std::vector<double> numbers;
    int64_t missing = 0;
    // Numbers read as numbers where the cursor can, without a value of the host for each.
    auto* numbersCursor = dynamic_cast<host::NumbersCursor*>(cursor.get());
    const int32_t fields[] = {field};
    if (numbersCursor && numbersCursor->readsNumbers(fields)) {
        numbers.reserve(numbersCursor->rowsAtMost());
        std::optional<double> number;
        while (numbersCursor->nextNumbers(fields, std::span(&number, 1))) {
            if (number)
                numbers.push_back(*number);
            else
                ++missing;
        }
        return sortValues(std::move(numbers), missing);
    }
    while (cursor->next()) {
        const host::FieldValue value = cursor->value(field);
        if (const double* number = std::get_if<double>(&value))
            numbers.push_back(*number);
        else if (std::holds_alternative<std::monostate>(value))
            ++missing;
        else
            throw runtimeError(errc::TypeMismatch);
    }
    return sortValues(std::move(numbers), missing);
}

}  // namespace fz
