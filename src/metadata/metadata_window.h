// The window that shows what the metadata file records about an attribute: the lookups put their
// text in, the viewer then shows it modally. The dialog installs its own; the batch front end
// prints the text; tests record it.
#pragma once

#include <string>
#include <vector>

namespace fz {

class MetadataWindow {
  public:
    virtual ~MetadataWindow() = default;
    // The text box's contents; lines are separated by CR LF.
    virtual void setText(const std::string& text) = 0;
    // Shows the window and returns once the user has closed it.
    virtual void showModal() = 0;
};

// The window in force: the console one unless another was installed.
MetadataWindow& metadataWindow();
// Installs window (not owned) and returns the previous one; nullptr restores the console window.
MetadataWindow* installMetadataWindow(MetadataWindow* window);

// Showing writes the text's lines to standard output, each ended by a line feed.
class ConsoleMetadataWindow final : public MetadataWindow {
  public:
    void setText(const std::string& text) override { m_text = text; }
    void showModal() override;

  private:
    std::string m_text;
};

// Keeps the text and every showing, for tests.
class RecordingMetadataWindow final : public MetadataWindow {
  public:
    std::string text;
    std::vector<std::string> shown;

    void setText(const std::string& t) override { text = t; }
    void showModal() override { shown.push_back(text); }
};

}  // namespace fz
