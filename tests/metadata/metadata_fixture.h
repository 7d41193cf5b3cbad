// What every metadata test runs under: a fresh folder, recorded message boxes and metadata window,
// a fixed locale with a comma, texts "T<n>", an in-memory host, and no file faults.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/project.h"
#include "metadata/io_fzyext.h"
#include "metadata/metadata_texts.h"
#include "metadata/metadata_window.h"
#include "platform/sys/binary_file.h"
#include "platform/sys/fixed_locale.h"
#include "platform/ui/user_interface.h"
#include "tests/metadata/fzy_fixture.h"
#include "tests/metadata/memory_host.h"
#include "tests/support/temp_dir.h"

namespace fz::test {

class MetadataTest : public testing::Test {
  protected:
    MetadataTest() {
        m_previousLocale = sys::installLocale(&m_locale);
        m_previousWindow = installMetadataWindow(&window);
        m_previousTexts = installMetadataTexts([](int16_t n) { return "T" + std::to_string(n); });
        HostApplication = app;
    }
    ~MetadataTest() override {
        // A test's hook may capture its locals, gone by now: cleared before the file is closed.
        sys::installFileOpHook({});
        fzy_io_close();
        HostApplication.reset();
        installMetadataTexts(m_previousTexts);
        installMetadataWindow(m_previousWindow);
        sys::installLocale(m_previousLocale);
    }

    std::string dir() const { return dirPath.path().string(); }
    std::string fzyPath(const std::string& name = "roads") const { return dirPath / (name + ".fzy"); }
    // Opens dir()/name.fzy as the store does.
    void open(std::string name = "roads") { fzy_io_open(dir(), name); }
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (const auto& b : ui.boxes)
            texts.push_back(b.text);
        return texts;
    }

    TempDir dirPath;
    ui::RecordingUserInterface ui;
    ui::ScopedUserInterface scopedUi{ui};
    RecordingMetadataWindow window;
    std::shared_ptr<MemoryApplication> app = std::make_shared<MemoryApplication>();

  private:
    sys::FixedLocale m_locale{',', "dd/MM/yyyy", "HH:mm:ss"};
    const sys::Locale* m_previousLocale = nullptr;
    MetadataWindow* m_previousWindow = nullptr;
    TextSource m_previousTexts;
};

}  // namespace fz::test
