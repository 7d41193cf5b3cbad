// One pass of statistics.
#include "platform/gis/gis_data_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gis/host_error.h"

namespace fz::gis {

namespace {

// Neumaier's compensated sum.
class ExactSum {
  public:
    void add(double x) {
        const double t = m_sum + x;
        m_compensation += std::fabs(m_sum) >= std::fabs(x) ? (m_sum - t) + x : (x - t) + m_sum;
        m_sum = t;
    }
    double value() const { return m_sum + m_compensation; }

  private:
    double m_sum = 0, m_compensation = 0;
};

constexpr std::size_t kBatch = 1 << 16;

}  // namespace

void GisDataStatistics::DistinctNumbers::clear() {
    m_sorted.clear();
    m_pending.clear();
}

void GisDataStatistics::DistinctNumbers::add(double x) {
    m_pending.push_back(x);
    if (m_pending.size() >= std::max(kBatch, m_sorted.size()))
        merge();
}

const std::vector<double>& GisDataStatistics::DistinctNumbers::sorted() {
    merge();
    return m_sorted;
}

void GisDataStatistics::DistinctNumbers::merge() {
    if (m_pending.empty())
        return;
    std::sort(m_pending.begin(), m_pending.end());
    m_pending.erase(std::unique(m_pending.begin(), m_pending.end()), m_pending.end());
    const auto middle = static_cast<std::ptrdiff_t>(m_sorted.size());
    m_sorted.insert(m_sorted.end(), m_pending.begin(), m_pending.end());
    std::inplace_merge(m_sorted.begin(), m_sorted.begin() + middle, m_sorted.end());
    m_sorted.erase(std::unique(m_sorted.begin(), m_sorted.end()), m_sorted.end());
    m_pending.clear();
}

void GisDataStatistics::setField(const std::string& name) {
    m_field = name;
    m_read = false;
}

void GisDataStatistics::setCursor(host::Cursor* cursor) {
    m_cursor = cursor;
    m_read = false;
}

void GisDataStatistics::readCursor() {
    if (m_read)
        return;
    if (!m_cursor)
        throw hostError(hosterr::InvalidArgument, "The statistics were given no cursor");
    const int32_t field = m_cursor->findField(m_field);
    if (field < 0)
        throw hostError(hosterr::NotFound, "There is no attribute named " + m_field);

    m_numbers.clear();
    m_texts.clear();
    ExactSum sum;
    double mean = 0, spread = 0;  // Welford's running mean and sum of squared deviations
    int64_t count = 0;
    double minimum = std::numeric_limits<double>::infinity(), maximum = -minimum;
    while (m_cursor->next()) {
        const host::FieldValue value = m_cursor->value(field);
        if (const auto* text = std::get_if<std::string>(&value)) {
            m_texts.insert(*text);
            continue;
        }
        const auto* number = std::get_if<double>(&value);
        if (!number || std::isnan(*number))
            continue;
        const double x = *number;
        m_numbers.add(x == 0 ? 0.0 : x);  // one zero, whatever its sign
        ++count;
        sum.add(x);
        const double delta = x - mean;
        mean += delta / static_cast<double>(count);
        spread += delta * (x - mean);
        minimum = std::min(minimum, x);
        maximum = std::max(maximum, x);
    }
    m_cursor = nullptr;
    m_read = true;
    m_results = {};
    if (count == 0)
        return;
    if (count > std::numeric_limits<int32_t>::max())
        throw hostError(hosterr::BadValue, "The attribute " + m_field + " has too many values to count");
    m_results.count = static_cast<int32_t>(count);
    m_results.minimum = minimum;
    m_results.maximum = maximum;
    m_results.mean = sum.value() / static_cast<double>(count);
    m_results.standardDeviation = std::sqrt(std::max(0.0, spread) / static_cast<double>(count));
}

std::vector<host::FieldValue> GisDataStatistics::uniqueValues() {
    readCursor();
    const std::vector<double>& numbers = m_numbers.sorted();
    std::vector<host::FieldValue> values(numbers.begin(), numbers.end());
    values.insert(values.end(), m_texts.begin(), m_texts.end());
    return values;
}

int32_t GisDataStatistics::uniqueValueCount() {
    readCursor();
    return static_cast<int32_t>(m_numbers.sorted().size() + m_texts.size());
}

host::DataStatistics::Results GisDataStatistics::statistics() {
    readCursor();
    if (!m_texts.empty())
        throw hostError(hosterr::BadValue,
                        "The attribute " + m_field + " is not numeric: it has no statistics");
    return m_results;
}

}  // namespace fz::gis
