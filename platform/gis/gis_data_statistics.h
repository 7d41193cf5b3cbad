// Statistics of one attribute over a cursor, in one pass: the distinct values and the count,
// minimum, maximum, mean and standard deviation of the non-missing numbers. Memory grows with
// the number of distinct values only.
//
// The standard deviation is the population one (divided by n, not n - 1): the features of a layer
// are the whole set the user classifies, not a sample of a larger one, and it is what the desktop
// GIS's statistics showed, so break points chosen from it mean the same as before. The mean is a
// compensated sum divided by n and the spread is accumulated by Welford's method, both scaled, so
// that neither drifts with a million rows or with values far from zero, nor overflows where the
// values do not.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/host/host_interfaces.h"

namespace fz::gis {

class GisDataStatistics final : public host::DataStatistics {
  public:
    void setField(const std::string& name) override;
    // The cursor is read (used up) at the first question after it is given; the distinct values
    // are gathered only when that question is about them.
    void setCursor(host::Cursor* cursor) override;
    // Numbers ascending (missing values left out), then texts ascending for a text attribute.
    std::vector<host::FieldValue> uniqueValues() override;
    int32_t uniqueValueCount() override;
    // All zero when there is no value; a text attribute is a host error.
    Results statistics() override;

  private:
    // Distinct numbers kept sorted, new ones gathered and merged in batches: far quicker than a
    // tree, and never more than a few times the distinct values in memory.
    class DistinctNumbers {
      public:
        void clear();
        void add(double x);
        const std::vector<double>& sorted();

      private:
        void merge();
        std::vector<double> m_sorted, m_pending;
    };

    void readCursor(bool distinct);

    std::string m_field;
    host::Cursor* m_cursor = nullptr;
    bool m_read = false;
    bool m_distinctRead = false;
    DistinctNumbers m_numbers;
    std::set<std::string> m_texts;
    Results m_results;
};

}  // namespace fz::gis
