// The window Statistiques as the statistics handler fills it: a list of values, a text, shown
// modally. The dialog brings its Qt window, the batch front end prints, tests record.
#pragma once

#include <string>
#include <vector>

namespace fz {

class StatisticsWindow {
  public:
    virtual ~StatisticsWindow() = default;
    // Empties the list of values; the first use loads the window, which applies its texts.
    virtual void clearValues() = 0;
    virtual void addValue(const std::string& entry) = 0;
    // The results box; lines separated by CR LF.
    virtual void setText(const std::string& text) = 0;
    // Returns once the user has closed the window.
    virtual void showModal() = 0;
};

// Keeps what was put in and every showing, for tests.
class RecordingStatisticsWindow final : public StatisticsWindow {
  public:
    struct Showing {
        std::string text;
        std::vector<std::string> values;
    };
    std::vector<std::string> values;
    std::string text;
    std::vector<Showing> shown;

    void clearValues() override { values.clear(); }
    void addValue(const std::string& entry) override { values.push_back(entry); }
    void setText(const std::string& t) override { text = t; }
    void showModal() override { shown.push_back({text, values}); }
};

}  // namespace fz
