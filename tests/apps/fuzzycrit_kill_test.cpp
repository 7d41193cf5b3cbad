// fuzzycrit compute killed with SIGKILL at random moments, on 200,000 squares written by GDAL: GDAL
// then reads either the old table or the new one with every row filled. The new one always has its
// criterion recorded; after the old one the same command run again succeeds. Either way the layer
// ends as a whole run leaves it, with one record and nothing of the killed run behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <random>
#include <set>
#include <thread>

#include "tests/platform/gis/gis_fixture.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

extern char** environ;

namespace fz::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kSquares = 200000;
constexpr auto kRunLimit = std::chrono::seconds(30);
constexpr double kCorners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

void writeSquares(const std::string& shp) {
    GDALAllRegister();
    GDALDatasetUniquePtr dataset(GetGDALDriverManager()
                                     ->GetDriverByName("ESRI Shapefile")
                                     ->Create(shp.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    ASSERT_TRUE(dataset);
    OGRLayer* layer = dataset->CreateLayer("squares", nullptr, wkbPolygon, nullptr);
    OGRFieldDefn pop("POP", OFTReal);
    pop.SetWidth(24);
    pop.SetPrecision(15);
    ASSERT_EQ(layer->CreateField(&pop), OGRERR_NONE);
    std::mt19937_64 random(20240601);
    OGRFeature feature(layer->GetLayerDefn());
    for (int i = 0; i < kSquares; ++i) {
        const double x = i % 500, y = i / 500;
        OGRLinearRing ring;
        for (const double* corner : {kCorners[0], kCorners[1], kCorners[2], kCorners[3], kCorners[0]})
            ring.addPoint(x + corner[0], y + corner[1]);
        OGRPolygon square;
        square.addRing(&ring);
        feature.SetFID(OGRNullFID);
        feature.SetField(0, -5.0 + 110.0 * static_cast<double>(random() >> 11) * 0x1.0p-53);
        feature.SetGeometry(&square);
        ASSERT_EQ(layer->CreateFeature(&feature), OGRERR_NONE);
    }
}

std::vector<std::string> environment(const std::string& folder) {
    return {"LC_ALL=C", "XDG_CONFIG_HOME=" + folder + "/config"};
}

// The table as GDAL reads it: its fields, and the sums of every field over every row.
std::string tableAsGdalReadsIt(const std::string& shp) {
    const ProcessResult summary = runProcess({"ogrinfo", "-ro", "-so", "-al", shp});
    if (summary.status != 0)
        return "unreadable: " + summary.err;
    const bool added = summary.out.find("\nFZ: Real (24.15)\n") != std::string::npos;
    const ProcessResult sums =
        runProcess({"ogrinfo", "-ro", "-q", shp, "-sql",
                    added ? "SELECT COUNT(*), SUM(POP), COUNT(FZ), SUM(FZ) FROM squares"
                          : "SELECT COUNT(*), SUM(POP) FROM squares"});
    return (added ? "new\n" : "old\n") + sums.out + sums.err;
}

// The metadata file's count of criteria, and what meta shows of the attribute's criterion up to the
// line of the folder and the time, which differ from run to run.
std::string recorded(const std::string& folder) {
    const ProcessResult meta = runProgram(
        "fuzzycrit", {"meta", folder + "/squares.shp", "--field", "FZ", "--lang", "en"}, environment(folder));
    const std::string fzy = fileBytes(folder + "/squares.fzy");
    const int criteria =
        fzy.size() < 6 ? -1 : static_cast<unsigned char>(fzy[4]) | static_cast<unsigned char>(fzy[5]) << 8;
    std::string shown = meta.out;
    std::size_t line = 0;
    for (int n = 0; n < 5 && line != std::string::npos; ++n)
        line = shown.find('\n', line + 1);
    shown = shown.substr(0, line);
    return "status " + std::to_string(meta.status) + ", " + std::to_string(criteria) + " criteria\n" + shown +
           meta.err;
}

std::set<std::string> entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

bool holdsTemporary(const std::string& folder) {
    for (const std::string& name : entries(folder))
        if (name.rfind(".squares.dbf.", 0) == 0)
            return true;
    return false;
}

class FuzzycritKill : public testing::Test {
  protected:
    // The squares as GDAL wrote them, and what a whole run makes of them.
    static void SetUpTestSuite() {
        s_data = new TempDir;
        writeSquares(*s_data / "squares.shp");
        s_oldTable = tableAsGdalReadsIt(*s_data / "squares.shp");
        const std::string whole = copyOfSquares("whole");
        const auto start = Clock::now();
        const ProcessResult run = runProgram("fuzzycrit", computeArgs(whole), environment(whole));
        s_runTime = Clock::now() - start;
        ASSERT_EQ(run.status, 0) << run.err;
        s_newTable = tableAsGdalReadsIt(whole + "/squares.shp");
        s_recorded = recorded(whole);
        ASSERT_EQ(s_recorded.rfind("status 0, 1 criteria\n", 0), 0u) << s_recorded;
        ASSERT_NE(s_recorded.find(" FZ("), std::string::npos) << s_recorded;
        s_newFiles = entries(whole);
    }
    static void TearDownTestSuite() { delete s_data; }

    // A folder of its own with the squares; only the .dbf is written, so the rest is shared.
    static std::string copyOfSquares(const std::string& name) {
        const std::string folder = *s_data / name;
        fs::create_directories(folder + "/config");
        fs::copy_file(*s_data / "squares.dbf", folder + "/squares.dbf");
        for (const char* ext : {".shp", ".shx"})
            fs::create_hard_link(*s_data / ("squares" + std::string(ext)), folder + "/squares" + ext);
        return folder;
    }
    static std::vector<std::string> computeArgs(const std::string& folder) {
        return {"compute", folder + "/squares.shp",
                "--field", "POP",
                "--shape", "trapezoid",
                "--a",     "10",
                "--b",     "30",
                "--c",     "60",
                "--d",     "90",
                "--out",   "FZ"};
    }

    static TempDir* s_data;
    static std::string s_oldTable, s_newTable, s_recorded;
    static std::set<std::string> s_newFiles;
    static Clock::duration s_runTime;
};

TempDir* FuzzycritKill::s_data = nullptr;
std::string FuzzycritKill::s_oldTable, FuzzycritKill::s_newTable, FuzzycritKill::s_recorded;
std::set<std::string> FuzzycritKill::s_newFiles;
Clock::duration FuzzycritKill::s_runTime;

// Starts fuzzycrit compute on folder and kills it: after a random time from its start, or once its
// widened table is being written, after a random part of that pass.
void runAndKill(const std::vector<std::string>& args, const std::vector<std::string>& env,
                const std::string& folder, bool duringPass, Clock::duration delay) {
    std::vector<std::string> argv{programFolder("fuzzycrit") + "/fuzzycrit"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp = env;
    for (char** e = environ; *e; ++e)
        envp.emplace_back(*e);
    std::vector<char*> argp, envpp;
    for (std::string& a : argv)
        argp.push_back(a.data());
    for (std::string& e : envp)
        envpp.push_back(e.data());
    argp.push_back(nullptr);
    envpp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envpp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);

    const auto deadline = Clock::now() + kRunLimit;
    int status = 0;
    const auto ended = [&] { return waitpid(pid, &status, WNOHANG) == pid; };
    if (duringPass) {
        while (!holdsTemporary(folder) && !ended() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto killAt = Clock::now() + delay;
    while (Clock::now() < killAt)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

TEST_F(FuzzycritKill, LeavesTheOldTableOrTheNewOneWholeAndTheRerunSucceeds) {
    ASSERT_NE(s_oldTable, s_newTable);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // The pass over 200,000 rows is a small part of the run; half the kills aim at it.
    std::uniform_int_distribution<Clock::rep> wholeRun(0, s_runTime.count());
    std::uniform_int_distribution<Clock::rep> partOfPass(0, s_runTime.count() / 2);
    constexpr int kTrials = 8;
    std::vector<std::string> folders;
    for (int trial = 0; trial < kTrials; ++trial) {
        const std::string folder = copyOfSquares("trial" + std::to_string(trial));
        const bool duringPass = trial % 2 == 1;
        runAndKill(computeArgs(folder), environment(folder), folder, duringPass,
                   Clock::duration(duringPass ? partOfPass(random) : wholeRun(random)));
        folders.push_back(folder);
    }

    const auto readAll = [&] {
        std::vector<std::future<std::string>> reads;
        for (const std::string& folder : folders)
            reads.push_back(std::async(std::launch::async, tableAsGdalReadsIt, folder + "/squares.shp"));
        std::vector<std::string> tables;
        for (auto& read : reads)
            tables.push_back(read.get());
        return tables;
    };
    const std::vector<std::string> afterKill = readAll();
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const std::string& folder = folders[trial];
        ASSERT_TRUE(afterKill[trial] == s_oldTable || afterKill[trial] == s_newTable) << afterKill[trial];
        if (afterKill[trial] == s_oldTable) {
            const ProcessResult rerun = runProgram("fuzzycrit", computeArgs(folder), environment(folder));
            EXPECT_EQ(rerun.status, 0) << rerun.err;
        } else {
            // The table took the attribute only once its record was in: the run is done.
            EXPECT_EQ(recorded(folder), s_recorded);
        }
    }
    const std::vector<std::string> afterRerun = readAll();
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        EXPECT_EQ(afterRerun[trial], s_newTable);
        EXPECT_EQ(recorded(folders[trial]), s_recorded);
        EXPECT_EQ(entries(folders[trial]), s_newFiles);  // no temporary of the killed run left
    }
}

}  // namespace
}  // namespace fz::test
