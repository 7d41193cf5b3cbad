// The committed bitmaps are what tools/bitmaps draws, 8-bit palette images of their sizes, and the
// resources hold them under their numbers.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "tests/resources/qt_printers.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace fz::test {
namespace {

// Holds three copies of every bitmap together: the one the drawing program writes into a fresh
// folder, the committed file and the compiled-in resource. Both tests walk kBitmaps, whose number
// leads to the file name and the resource path. The first compares bytes, the second reads the
// header and the pixels. A change to the drawing therefore needs the committed files redrawn and
// the resources rebuilt before the tests pass.
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGrey = qRgb(192, 192, 192);
const QRgb kWhite = qRgb(255, 255, 255);

// The ground is the colour expected in the top left corner and the one colour allowed beside black
// and blue.
struct Expected {
    int number;
    QSize size;
    QRgb ground;
};

// Shape icons, shape diagrams, the command picture.
const std::vector<Expected> kBitmaps{
    {101, {60, 60}, kGrey},    {102, {60, 60}, kGrey},    {103, {60, 60}, kGrey},
    {104, {60, 60}, kGrey},    {105, {60, 60}, kGrey},    {106, {280, 187}, kWhite},
    {107, {280, 187}, kWhite}, {108, {280, 187}, kWhite}, {109, {280, 187}, kWhite},
    {110, {280, 187}, kWhite}, {111, {30, 30}, kGrey},
};

std::string fileName(int number) {
    return std::to_string(number) + ".bmp";
}

std::filesystem::path committed(int number) {
    // FZ_SOURCE_DIR must be set to the root of the source tree before the tests run.
    return std::filesystem::path(std::getenv("FZ_SOURCE_DIR")) / "resources" / "bitmaps" / fileName(number);
}

QString resource(int number) {
    return QString::fromStdString(":/bitmaps/" + fileName(number));
}

// Opened as binary so that no byte is translated. A file that cannot be opened gives an empty
// string, which then shows up as a difference in size.
std::string bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Paths starting with ":/" exist inside Qt alone, so this overload reads through QFile.
std::string bytes(const QString& resourcePath) {
    QFile file(resourcePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// "same", or where the two byte strings part, so that a failure stays readable.
std::string comparison(const std::string& actual, const std::string& expected) {
    if (actual == expected) {
        return "same";
    }
    // With both ends given, the search stops at the end of the shorter string: "abc" against
    // "abcd" parts at byte 3, and the sizes tell the rest.
    const auto parted = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return "differ from byte " + std::to_string(parted.first - actual.begin()) + " (sizes " +
           std::to_string(actual.size()) + " and " + std::to_string(expected.size()) + ")";
}

// Low byte first. The casts to uint8_t come before the shift because char may be signed, and a
// byte of 0x80 or more would then fill the upper bits with ones. Reading past the end throws,
// through at().
uint16_t le16(const std::string& data, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(data.at(at)) | static_cast<uint8_t>(data.at(at + 1))
                                                                         << 8);
}

TEST(Bitmaps, TheDrawerRedrawsTheCommittedAndCompiledInBytes) {
    const TempDir dir;
    const ProcessResult run = runProgram("bitmaps", {dir.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The loop below looks just at the listed numbers; counting the files also catches one that
    // was drawn without an entry in kBitmaps.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}),
              static_cast<long>(kBitmaps.size()));
    for (const Expected& bitmap : kBitmaps) {
        SCOPED_TRACE(bitmap.number);
        const std::string drawn = bytes(dir.path() / fileName(bitmap.number));
        EXPECT_EQ(comparison(drawn, bytes(committed(bitmap.number))), "same");
        EXPECT_EQ(comparison(drawn, bytes(resource(bitmap.number))), "same");
    }
}

TEST(Bitmaps, EachIsAnEightBitPaletteImageOfItsSizeInTheSystemColours) {
    for (const Expected& bitmap : kBitmaps) {
        SCOPED_TRACE(bitmap.number);
        const std::string file = bytes(committed(bitmap.number));
        // A BMP starts with a 14-byte file header and, in its common form, a 40-byte info header,
        // 54 bytes in all. The fields read at 28 and 30 lie in the second.
        ASSERT_GT(file.size(), 54u);
        EXPECT_EQ(file.substr(0, 2), "BM");
        EXPECT_EQ(le16(file, 28), 8);  // bits per pixel
        EXPECT_EQ(le16(file, 30), 0);  // uncompressed

        const QImage image(resource(bitmap.number));
        EXPECT_EQ(image.format(), QImage::Format_Indexed8);
        // The size is settled first, since the pixels are read by position after it.
        ASSERT_EQ(image.size(), bitmap.size);
        EXPECT_EQ(image.pixel(0, 0), bitmap.ground);
        // Collects the colours the pixels really have, looked up through the palette, so palette
        // entries that no pixel uses do not count.
        std::set<QRgb> used;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                used.insert(image.pixel(x, y));
            }
        }
        // Black axes and letters, the blue shape, nothing else on the ground.
        EXPECT_EQ(used, (std::set<QRgb>{kBlack, kBlue, bitmap.ground}));
    }
}

}  // namespace
}  // namespace fz::test
