#include "errors/call_stack_report.h"

#include <gtest/gtest.h>

#include "platform/ui/user_interface.h"

namespace fz {
namespace {

TEST(ErrorLineText, IsEmptyForLineZero) {
    EXPECT_EQ(ErrorLineText(0), "");
    EXPECT_EQ(ErrorLineText(12), "Line : 12");
    EXPECT_EQ(ErrorLineText(-3), "Line : -3");
}

TEST(CommandErrorLocation, EndsWithTheSpaceBeforeAnEmptyLineText) {
    EXPECT_EQ(commandErrorLocation("ICommand_Caption", 0), "ICommand_Caption src/host/clsRequêteSouple.cpp ");
    EXPECT_EQ(commandErrorLocation("SinkEventHandlers", 7),
              "SinkEventHandlers src/host/clsRequêteSouple.cpp Line : 7");
}

struct ReportCase {
    int32_t number;
    const char* description;
    const char* numberLine;
    const char* descriptionLine;
};

class CallStackMessage : public testing::TestWithParam<ReportCase> {};

TEST_P(CallStackMessage, ListsLocationNumberAndDescription) {
    ui::RecordingUserInterface screen;
    HandleError(screen, commandErrorLocation("ICommand_Caption", 0), GetParam().number, "esriFramework",
                GetParam().description);

    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.beeps, 1);
    EXPECT_EQ(screen.boxes[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(screen.boxes[0].title, "Unexpected Program Error");
    EXPECT_EQ(screen.boxes[0].text,
              std::string("An error has occured in the application.   Record the call stack "
                          "sequence\r\n"
                          "and the description of the error.\r\n"
                          "\r\n"
                          "Error Call Stack Sequence \r\n"
                          "\tICommand_Caption src/host/clsRequêteSouple.cpp \r\n"
                          "\r\n"
                          "Error Number \r\n") +
                  GetParam().numberLine + "\r\nDescription\r\n" + GetParam().descriptionLine + "\r\n\r\n");
}

INSTANTIATE_TEST_SUITE_P(Errors, CallStackMessage,
                         testing::Values(ReportCase{91, "Object variable or With block variable not set",
                                                    "\t91",
                                                    "\tObject variable or With block variable not set"},
                                         ReportCase{91, "", "\t91", "\t"},
                                         ReportCase{static_cast<int32_t>(0x80004005u), "Unspecified error",
                                                    "\t-2147467259", "\tUnspecified error"}));

}  // namespace
}  // namespace fz
