// What each test has of its own: a fresh folder, the user's configuration folder inside it
// (XDG_CONFIG_HOME), and a folder the programs under test run from, so that neither the
// developer's settings nor another test's settings or error log reach it.
#pragma once

#include <filesystem>
#include <string>

namespace fz::test {

// Called as each test starts and ends: a fresh folder with XDG_CONFIG_HOME inside it, then gone.
void enterTestWorld();
void leaveTestWorld();

// Called by a test program's main after testing::InitGoogleTest: every test then starts in a world
// of its own and leaves it as it ends.
void giveEachTestAWorldOfItsOwn();

// The running test's folder.
const std::filesystem::path& testFolder();

// The folder of the running test that the programs under test run from: the built program and
// text.mdb beside it, linked from the build's bin folder when first asked for. What a program
// writes beside itself, its error log, lands here.
std::string programFolder(const std::string& program);

}  // namespace fz::test
