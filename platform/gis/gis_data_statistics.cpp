// One pass of statistics.
#include "platform/gis/gis_data_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "base/number_sort.h"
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
    // By a power of two: exact.
    void scale(double factor) {
        m_sum *= factor;
        m_compensation *= factor;
    }
    double value() const { return m_sum + m_compensation; }

  private:
    double m_sum = 0, m_compensation = 0;
};

// The mean and the population standard deviation of numbers of any size. Each number is taken in
// units of a power of two near the largest magnitude seen so far, so that neither the sum nor the
// squared deviations overflow where the numbers themselves do not (four values of 1.5E+308, or
// +-1E+200); scaling by a power of two changes no digit. The mean is a compensated sum divided by
// n, the spread is accumulated by Welford's method. An infinite value makes the mean infinite (not
// a number with both signs) and the deviation not a number.
class Moments {
  public:
    void add(double x) {
        ++m_count;
        if (std::isinf(x)) {
            (x > 0 ? m_positiveInfinity : m_negativeInfinity) = true;
            return;
        }
        if (x != 0 && (!m_nonZero || std::fabs(x) >= m_limit))
            rescale(std::ilogb(x));
        const double scaled = m_unit != 0 ? x * m_unit : std::ldexp(x, -m_exponent);
        m_sum.add(scaled);
        const double delta = scaled - m_mean;
        m_mean += delta / static_cast<double>(m_count);
        m_spread += delta * (scaled - m_mean);
    }
    int64_t count() const { return m_count; }
    double mean() const {
        if (m_positiveInfinity || m_negativeInfinity)
            return m_positiveInfinity && m_negativeInfinity ? std::numeric_limits<double>::quiet_NaN()
                   : m_positiveInfinity                     ? std::numeric_limits<double>::infinity()
                                                            : -std::numeric_limits<double>::infinity();
        return std::ldexp(m_sum.value() / static_cast<double>(m_count), m_exponent);
    }
    double standardDeviation() const {
        if (m_positiveInfinity || m_negativeInfinity)
            return std::numeric_limits<double>::quiet_NaN();
        return std::ldexp(std::sqrt(std::max(0.0, m_spread) / static_cast<double>(m_count)), m_exponent);
    }

  private:
    void rescale(int exponent) {
        const int shift = m_exponent - exponent;
        m_sum.scale(std::ldexp(1.0, shift));
        m_mean = std::ldexp(m_mean, shift);
        m_spread = std::ldexp(m_spread, 2 * shift);
        m_exponent = exponent;
        m_limit = std::ldexp(1.0, exponent + 1);
        // A product is quicker than ldexp and as exact, where 2^-exponent is a double at all.
        m_unit = exponent > -1023 ? std::ldexp(1.0, -exponent) : 0;
        m_nonZero = true;
    }

    int64_t m_count = 0;
    int m_exponent = 0;
    double m_limit = 0;  // 2^(m_exponent + 1): a magnitude from here on needs a larger unit
    double m_unit = 1;   // 2^-m_exponent, or 0 when that is beyond the doubles
    bool m_nonZero = false;
    bool m_positiveInfinity = false, m_negativeInfinity = false;
    ExactSum m_sum;
    double m_mean = 0, m_spread = 0;  // in units of 2^m_exponent and of its square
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
    sortNumbers(m_pending);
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

void GisDataStatistics::readCursor(bool distinct) {
    if (m_read) {
        if (distinct && !m_distinctRead)
            throw hostError(hosterr::InvalidArgument,
                            "The statistics' cursor was read for the results only: give a new cursor "
                            "to count the distinct values");
        return;
    }
    if (!m_cursor)
        throw hostError(hosterr::InvalidArgument, "The statistics were given no cursor");
    const int32_t field = m_cursor->findField(m_field);
    if (field < 0)
        throw hostError(hosterr::NotFound, "There is no attribute named " + m_field);

    m_numbers.clear();
    m_texts.clear();
    Moments moments;
    double minimum = std::numeric_limits<double>::infinity(), maximum = -minimum;
    const auto take = [&](double x) {
        if (std::isnan(x))
            return;
        if (distinct)
            m_numbers.add(x == 0 ? 0.0 : x);  // one zero, whatever its sign
        moments.add(x);
        minimum = std::min(minimum, x);
        maximum = std::max(maximum, x);
    };
    // Numbers read as numbers where the cursor can, without a value of the host for each.
    auto* numbers = dynamic_cast<host::NumbersCursor*>(m_cursor);
    const int32_t fields[] = {field};
    if (numbers && numbers->readsNumbers(fields)) {
        std::optional<double> number;
        while (numbers->nextNumbers(fields, std::span(&number, 1))) {
            if (number)
                take(*number);
        }
    } else {
        while (m_cursor->next()) {
            const host::FieldValue value = m_cursor->value(field);
            if (const auto* text = std::get_if<std::string>(&value))
                m_texts.insert(*text);
            else if (const auto* number = std::get_if<double>(&value))
                take(*number);
        }
    }
    m_cursor = nullptr;
    m_read = true;
    m_distinctRead = distinct;
    m_results = {};
    const int64_t count = moments.count();
    if (count == 0)
        return;
    if (count > std::numeric_limits<int32_t>::max())
        throw hostError(hosterr::BadValue, "The attribute " + m_field + " has too many values to count");
    m_results.count = static_cast<int32_t>(count);
    m_results.minimum = minimum;
    m_results.maximum = maximum;
    m_results.mean = moments.mean();
    m_results.standardDeviation = moments.standardDeviation();
}

std::vector<host::FieldValue> GisDataStatistics::uniqueValues() {
    readCursor(true);
    const std::vector<double>& numbers = m_numbers.sorted();
    std::vector<host::FieldValue> values(numbers.begin(), numbers.end());
    values.insert(values.end(), m_texts.begin(), m_texts.end());
    return values;
}

int32_t GisDataStatistics::uniqueValueCount() {
    readCursor(true);
    return static_cast<int32_t>(m_numbers.sorted().size() + m_texts.size());
}

host::DataStatistics::Results GisDataStatistics::statistics() {
    readCursor(false);
    if (!m_texts.empty())
        throw hostError(hosterr::BadValue,
                        "The attribute " + m_field + " is not numeric: it has no statistics");
    return m_results;
}

}  // namespace fz::gis
