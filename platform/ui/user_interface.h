// What the component asks of the user's screen: message boxes, the beep and the busy pointer.
// Whoever loads the component brings one: the batch front end writes boxes to standard error, the
// map application shows Qt boxes, tests record them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fz::ui {

enum class Icon { None, Critical, Exclamation, Information };

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Every box has a single OK button. An empty title shows the component's name.
    void messageBox(std::string_view text, Icon icon, std::string_view title = {});
    virtual void beep() = 0;
    virtual void setBusyPointer(bool busy) = 0;

protected:
    virtual void showBox(std::string_view text, Icon icon, std::string_view title) = 0;
};

// Keeps everything shown, for tests.
class RecordingUserInterface final : public UserInterface {
public:
    struct Box {
        std::string text;
        Icon icon;
        std::string title;
    };
    std::vector<Box> boxes;
    int beeps = 0;
    bool busy = false;
    std::vector<bool> busyChanges;

    void beep() override { ++beeps; }
    void setBusyPointer(bool b) override {
        busy = b;
        busyChanges.push_back(b);
    }

protected:
    void showBox(std::string_view text, Icon icon, std::string_view title) override {
        boxes.push_back({std::string(text), icon, std::string(title)});
    }
};

}  // namespace fz::ui
