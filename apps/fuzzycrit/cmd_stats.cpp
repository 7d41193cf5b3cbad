// fuzzycrit stats: the statistics text of "Stats", an empty line, then the distinct values, one per
// line, on standard output.
#include <cstdio>

#include "apps/fuzzycrit/chosen_layer.h"
#include "apps/fuzzycrit/commands.h"
#include "apps/fuzzycrit/localised_text.h"
#include "base/app_error.h"
#include "host/project.h"
#include "stats/field_statistics.h"

namespace fz::cli {

namespace {

// The window's contents as plain lines.
class PrintedStatisticsWindow final : public StatisticsWindow {
  public:
    void clearValues() override { m_values.clear(); }
    void addValue(const std::string& entry) override { m_values.push_back(entry); }
    void setText(const std::string& text) override { m_text = text; }
    void showModal() override {
        std::string out;
        for (size_t start = 0;;) {
            const size_t end = m_text.find("\r\n", start);
            out.append(m_text, start, end - start).append("\n");
            if (end == std::string::npos)
                break;
            start = end + 2;
        }
        out += "\n";
        for (const std::string& value : m_values)
            out.append(value).append("\n");
        std::fwrite(out.data(), 1, out.size(), stdout);
        if (std::fflush(stdout) != 0)
            throw runtimeError(errc::DeviceIoError);
    }

  private:
    std::string m_text;
    std::vector<std::string> m_values;
};

}  // namespace

int runStats(const Options& options) {
    if (options.positional.size() != 1)
        throw UsageError("stats takes one LAYER");
    const std::vector<std::string> listed = chooseLayer(options.positional[0]);
    PrintedStatisticsWindow window;
    const StatisticsOutcome outcome =
        cmdStats_Click({CurrentShapefileName, selectField(listed, *options.field)}, window, localisedText);
    return outcome == StatisticsOutcome::Failed ? kExitFailure : kExitDone;
}

}  // namespace fz::cli
