// Our own reading of shapefiles' headers and recoding of their texts against GDAL's: the same
// shape type, encoding and fields as OGR gives for every form our reading takes, the same bytes as
// GDAL's converter over every byte and character of each code page, and the forms it must leave to
// GDAL left to it.
#include "platform/gis/shapefile_layout.h"

#include <cpl_conv.h>
#include <cpl_string.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/gis/ogr_road.h"
#include "platform/gis/shapefile_feature_class.h"
#include "platform/gis/text_codec.h"
#include "tests/platform/gis/gis_fixture.h"
#include "tests/support/temp_dir.h"

namespace fz::gis {
namespace {

namespace fs = std::filesystem;

// CPLRecode returns a buffer that belongs to the caller, so the text is copied out before CPLFree
// releases it. Both texts pass as C strings: GDAL sees nothing after a NUL inside the text.
std::string gdalRecode(const std::string& text, const std::string& from, const std::string& to) {
    char* out = CPLRecode(text.c_str(), from.c_str(), to.c_str());
    std::string result(out);
    CPLFree(out);
    return result;
}

// Builds the bytes by hand so that the characters compared do not come from either of the
// converters under test. It takes any number as it stands, surrogates included, so the caller must
// skip those and stay below 0x110000.
std::string utf8Of(unsigned code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // The shift binds tighter than the bar, so the code's upper bits join the lead byte's
        // mark. U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // U+20AC gives 0xE0 | 2 = 0xE2, then 0x80 | 2 = 0x82, then 0x80 | 0x2C = 0xAC.
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // The last code of all, 0x10FFFF, shifts down to 4 and so leads with 0xF4.
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// The quiet of GDAL's converter for the whole test: its warnings are not what is compared.
class Recoding : public ::testing::Test {
  protected:
    // GDAL keeps its error handlers on a stack, so this push must be matched by the one pop in the
    // destructor; otherwise the quiet handler would stay in force for the tests that follow.
    Recoding() { CPLPushErrorHandler(CPLQuietErrorHandler); }
    ~Recoding() override { CPLPopErrorHandler(); }
};

// Every code page a table can name (those of the language driver bytes among them), names in
// another case, ones iconv knows under other names, and ones nobody knows.
const std::vector<std::string> kEncodings{
    "CP437",   "CP850",  "CP852",      "CP860",       "CP861",      "CP863",      "CP865",  "CP866",
    "CP737",   "CP857",  "CP874",      "CP932",       "CP936",      "CP949",      "CP950",  "CP1250",
    "CP1251",  "CP1252", "CP1253",     "CP1254",      "CP1255",     "CP1256",     "CP1257", "CP1258",
    "CP10007", "CP500",  "ISO-8859-1", "ISO-8859-15", "ISO-8859-2", "iso-8859-1", "latin1", "UTF-8",
    "utf-8",   "ASCII",  "UTF-16",     "UTF-32",      "Big5",       "GBK",        "EUC-JP", "KOI8-R",
    "foo",     "",       "  ",         "UTF-8 ",      "ISO-8859-1 "};

TEST_F(Recoding, EveryByteOfEachCodePageReadsAsGdalReadsIt) {
    for (const std::string& encoding : kEncodings) {
        // Counts the differences of one encoding, so that a code page wholly wrong reports its
        // first five and not hundreds. The count is raised only after the two results are found
        // unequal.
        int differences = 0;
        // Each byte alone and before the bytes that end a double-byte character.
        for (int first = 1; first < 256; ++first)
            for (int second : {0, 0x41, 0x80, 0xA1, 0xE9, 0xFF}) {
                // The leading x keeps the byte under test from opening the text. The byte starts
                // from 1 because a NUL would end the text for GDAL, and a second of 0 means that
                // the byte stands last.
                std::string text = "x" + std::string(1, static_cast<char>(first));
                if (second)
                    text += static_cast<char>(second);
                // Both sides convert the same bytes, faulty ones too: what each puts in place of a
                // byte it cannot read must agree, not only the characters it can.
                if (recodeText(text, encoding, "UTF-8") != gdalRecode(text, encoding, "UTF-8") &&
                    differences++ < 5)
                    ADD_FAILURE() << "[" << encoding << "] bytes " << first << " " << second;
            }
        // Whether a text can be recoded is a separate question from what recoding gives, so it has
        // its own comparison, with an empty text, plain ASCII, double-byte pairs and lone lead
        // bytes.
        for (const char* text : {"", "test", "ab", "Densit\xE9", "\x81\x40", "\xFF\xFE", "\x81"})
            EXPECT_EQ(canRecode(text, encoding, "UTF-8"), CPLCanRecode(text, encoding.c_str(), "UTF-8") != 0)
                << "[" << encoding << "] " << testing::PrintToString(std::string(text));
    }
}

TEST_F(Recoding, EveryCharacterIsWrittenInEachCodePageAsGdalWritesIt) {
    for (const std::string& encoding : kEncodings) {
        int differences = 0;
        // Takes every code below 0x3000 and each 97th from there on, which keeps the run short. As
        // 97 is odd, the low byte of the codes sampled still passes through all its 256 values.
        for (unsigned code = 1; code < 0x110000; code += code < 0x3000 ? 1 : 97) {
            // Surrogates are halves of UTF-16 pairs, not characters, and have no valid form in
            // UTF-8.
            if (code >= 0xD800 && code < 0xE000)
                continue;
            // The letters on both sides show whether a character the code page lacks takes a
            // neighbour with it or leaves the text out of step.
            const std::string text = "a" + utf8Of(code) + "b";
            if (recodeText(text, "UTF-8", encoding) != gdalRecode(text, "UTF-8", encoding) &&
                differences++ < 5)
                ADD_FAILURE() << "[" << encoding << "] U+" << std::hex << code;
        }
    }
}

TEST_F(Recoding, Utf8IsToldAsGdalTellsItAndItsFaultsAreConvertedAlike) {
    // An ASSERT leaves only the function it stands in, here the lambda, so after a failure the
    // loops below go on with the next text. It also requires that the lambda return nothing.
    const auto check = [](const std::string& text) {
        // GDAL measures the text itself when given -1, up to the first NUL, while ours receives
        // the whole string. For the texts below that hold a NUL, the two must still agree.
        ASSERT_EQ(isUtf8(text), CPLIsUTF8(text.c_str(), -1) != 0) << testing::PrintToString(text);
        ASSERT_EQ(recodeText(text, "UTF-8", "ISO-8859-1"), gdalRecode(text, "UTF-8", "ISO-8859-1"))
            << testing::PrintToString(text);
    };
    // The first byte starts from 1, since a NUL there would leave GDAL an empty text; the second
    // takes 0 too, which gives GDAL a lead byte cut off by the end of its text.
    for (int a = 1; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            // The braces make a string of exactly these two bytes, a NUL included; in round
            // brackets the same two values would mean a count and a character to repeat.
            check({static_cast<char>(a), static_cast<char>(b)});
            // Only lead bytes of three or more need a third. From 0xF0 on it goes in steps of 3,
            // to save time. The closing 0x80 can complete a four-byte character, but after a
            // complete three-byte one it is a stray byte, so both kinds of fault come up.
            if (a >= 0xE0)
                for (int c = 0; c < 256; c += a < 0xF0 ? 1 : 3)
                    check({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), '\x80'});
        }
}

// Hand-made shapefiles: headers no writer we have makes, each read by both roads.
class Layout : public ::testing::Test {
  protected:
    // Makes the 100 bytes that open both a .shp and a .shx. Lengths count 16-bit words: 50 is the
    // header alone, and 54 adds 8 bytes, one index entry. The length is only what the header
    // claims; callers append the entries themselves, or leave them out to make a false claim. The
    // bounding box stays zero.
    static std::string mainHeader(int32_t shapeType, int32_t lengthWords = 50, int32_t code = 9994,
                                  int32_t version = 1000) {
        std::string b(100, '\0');
        for (int i = 0; i < 4; ++i) {
            // The format mixes byte orders: file code and length are written high byte first,
            // version and shape type low byte first. So 9994, 0x270A, becomes 00 00 27 0A, while
            // 1000, 0x03E8, becomes E8 03 00 00.
            b[static_cast<std::size_t>(i)] = static_cast<char>(code >> (24 - 8 * i) & 0xFF);
            b[static_cast<std::size_t>(24 + i)] = static_cast<char>(lengthWords >> (24 - 8 * i) & 0xFF);
            b[static_cast<std::size_t>(28 + i)] = static_cast<char>(version >> (8 * i) & 0xFF);
            b[static_cast<std::size_t>(32 + i)] = static_cast<char>(shapeType >> (8 * i) & 0xFF);
        }
        return b;
    }
    struct DbfField {
        std::string name;  // up to eleven bytes, padded with NULs
        char type = 'C';
        uint8_t length = 5;
        uint8_t decimals = 0;
    };
    // Makes a table with fields and no records: the record count in bytes 4 to 7 stays zero.
    static std::string dbf(const std::vector<DbfField>& fields, uint8_t languageDriver = 0) {
        // 32 bytes of header, 32 for each field and one for the 0x0D that ends them: a table of
        // one field has 65.
        const std::size_t headerLength = 32 + 32 * fields.size() + 1;
        // Starts from 1 for the deletion mark that precedes each record's values.
        std::size_t recordLength = 1;
        for (const DbfField& f : fields)
            recordLength += f.length;
        std::string b(32, '\0');
        b[0] = 3;
        b[1] = 126;
        b[2] = 1;
        b[3] = 1;
        // Both lengths are 16-bit numbers, low byte first. A header of 481 bytes, 0x01E1, for
        // fourteen fields, is written E1 01.
        b[8] = static_cast<char>(headerLength & 0xFF);
        b[9] = static_cast<char>(headerLength >> 8);
        b[10] = static_cast<char>(recordLength & 0xFF);
        b[11] = static_cast<char>(recordLength >> 8);
        b[29] = static_cast<char>(languageDriver);
        for (const DbfField& f : fields) {
            std::string d(32, '\0');
            // Replaces just as many bytes as the name has, so the descriptor keeps its 32 bytes
            // and the rest of the name stays NUL. A name of eleven bytes reaches up to the type
            // and has no NUL after it.
            d.replace(0, f.name.size(), f.name);
            d[11] = f.type;
            d[16] = static_cast<char>(f.length);
            d[17] = static_cast<char>(f.decimals);
            b += d;
        }
        // 0x0D ends the field descriptors and is the last byte counted in the header's length;
        // 0x1A marks the end of the file.
        return b + "\x0D\x1A";
    }
    void write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of the statement, so the bytes are written
        // out before either road opens the file.
        std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    // t.shp, t.shx and t.dbf; no .cpg.
    std::string shapefile(const std::string& shp, const std::string& shx, const std::string& table) {
        // Every case in a test reuses the name t, so a .cpg left by the one before would decide
        // this one's encoding. For the same reason a test that wants a .cpg must write it after
        // this call.
        fs::remove(dir / "t.cpg");
        write("t.shp", shp);
        write("t.shx", shx);
        write("t.dbf", table);
        return dir / "t.shp";
    }
    std::string shapefile(int32_t shapeType, const std::string& table) {
        // The index gets the same header as the .shp, so the two agree on type and each claims
        // just its own 100 bytes.
        return shapefile(mainHeader(shapeType), mainHeader(shapeType), table);
    }
    // Ours, when our reading takes it, is OGR's.
    static std::optional<ShapefileLayout> expectOgrs(const std::string& shp, const std::string& label) {
        // An empty result is not a failure here: it goes back to the caller, which must check it
        // where our reading is expected to take the file. Otherwise a reading that took nothing
        // would pass.
        const auto ours = readShapefileLayout(shp, test::dbfOf(shp));
        if (!ours)
            return ours;
        // Asked only once ours has taken the file. If OGR refuses it, the error thrown fails the
        // test, so ours cannot take what OGR will not open.
        const ShapefileLayout theirs = ogrRoad().shapefileLayout(shp);
        EXPECT_EQ(ours->shapeType, theirs.shapeType) << label;
        EXPECT_EQ(ours->encoding, theirs.encoding) << label;
        EXPECT_EQ(ours->fields.size(), theirs.fields.size()) << label;
        // The size check above does not stop the function, so the loop ends with the shorter list
        // and never reads past it.
        for (std::size_t i = 0; i < std::min(ours->fields.size(), theirs.fields.size()); ++i) {
            EXPECT_EQ(ours->fields[i].name, theirs.fields[i].name) << label << ", field " << i;
            EXPECT_EQ(ours->fields[i].type, theirs.fields[i].type) << label << ", field " << i;
        }
        return ours;
    }
    test::TempDir dir;
};

TEST_F(Layout, EveryShapeTypeCodeReadsAsOgrReadsIt) {
    // The codes our reading must take; it must decline the other numbers up to 255, and those it
    // takes must also agree with OGR.
    const std::vector<int32_t> known{0, 1, 3, 5, 8, 11, 13, 15, 18, 21, 23, 25, 28, 31};
    for (int32_t type = 0; type < 256; ++type) {
        const std::string shp = shapefile(type, dbf({{"V", 'N', 10, 3}}));
        const bool taken = expectOgrs(shp, "type " + std::to_string(type)).has_value();
        EXPECT_EQ(taken, std::find(known.begin(), known.end(), type) != known.end()) << type;
    }
}

TEST_F(Layout, HeadersOurReadingIsNotSureOfAreLeftToGdal) {
    const std::string table = dbf({{"V", 'N', 10, 3}});
    // 54 words are 108 bytes: the header and the one entry added next. Its offset, 0x32, is 50
    // words, just past the .shp header, and its length is 10 words.
    std::string oneRecord = mainHeader(5, 54);
    // The length is given because the literal holds NULs, at the first of which a string made from
    // it would otherwise end.
    oneRecord += std::string("\0\0\0\x32\0\0\0\x0A", 8);
    // The last two go one past the largest entry taken below. An offset of 0x80000000 no longer
    // fits a signed 32-bit number. A length of 0x3FFFFFFC words, doubled into bytes and with 8 for
    // the record's header, comes to 0x80000000 too.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases{
        {"another file code", mainHeader(5, 50, 9995), mainHeader(5)},
        {"another version", mainHeader(5, 50, 9994, 1001), mainHeader(5, 50, 9994, 1001)},
        {"a .shp cut short", mainHeader(5).substr(0, 60), mainHeader(5)},
        {"an index cut short", mainHeader(5), mainHeader(5).substr(0, 60)},
        {"an index of no length", mainHeader(5), mainHeader(5, 0)},
        {"an index counting a record it lacks", mainHeader(5), mainHeader(5, 54)},
        {"an index of another type", mainHeader(5), mainHeader(1)},
        {"an index entry beyond the offsets", mainHeader(5),
         mainHeader(5, 54) + std::string("\x80\0\0\0\0\0\0\x0A", 8)},
        {"an index entry beyond the lengths", mainHeader(5),
         mainHeader(5, 54) + std::string("\0\0\0\x32\x3F\xFF\xFF\xFC", 8)},
    };
    for (const auto& [label, shp, shx] : cases)
        EXPECT_FALSE(readShapefileLayout(shapefile(shp, shx, table), dir / "t.dbf")) << label;
    // An index that counts a record the .shp lacks opens all the same, as OGR opens it, and so do
    // the largest offset and length it takes.
    EXPECT_TRUE(expectOgrs(shapefile(mainHeader(5), oneRecord, table), "one record"));
    // 58 words are 116 bytes, the header and two entries. The first has the largest offset, the
    // second the largest length: 0x3FFFFFFB words, doubled and with 8 added, is 0x7FFFFFFE, which
    // still fits.
    const std::string largest = mainHeader(5, 58) + std::string("\x7F\xFF\xFF\xFF\0\0\0\x0A", 8) +
                                std::string("\0\0\0\x32\x3F\xFF\xFF\xFB", 8);
    EXPECT_TRUE(expectOgrs(shapefile(mainHeader(5), largest, table), "the largest entries"));
    // The same entries, and GDAL's own words, when ours leave it to GDAL.
    for (const auto& [label, shp, shx] : cases) {
        const std::string path = shapefile(shp, shx, table);
        // Each stays empty if its road opens the file, so the comparison also fails when one opens
        // what the other refuses.
        std::string gdalSays, oursSays;
        try {
            ogrRoad().shapefileLayout(path);
        } catch (const AppError& e) {
            gdalSays = e.description();
        }
        try {
            ShapefileFeatureClass::open(path);
        } catch (const AppError& e) {
            oursSays = e.description();
        }
        EXPECT_EQ(oursSays, gdalSays) << label;
    }

    // Written afresh, because the loop above leaves the files of its last case, whose index is
    // faulty.
    shapefile(5, table);
    fs::remove(dir / "t.shx");
    EXPECT_FALSE(readShapefileLayout(dir / "t.shp", dir / "t.dbf")) << "no index";
    write("t.SHX", mainHeader(5));
    EXPECT_TRUE(expectOgrs(dir / "t.shp", "an index in capitals"));
    // The next shapefile() writes t.shx, and this one must not be left beside it.
    fs::remove(dir / "t.SHX");

    // GDAL's road gives the layer, or its own words, for what ours leaves to it.
    const std::string versioned =
        shapefile(mainHeader(2, 50, 9994, 1001), mainHeader(2, 50, 9994, 1001), table);
    // Both the type, 2, and the version, 1001, are ones our reading declines, so this layer comes
    // by GDAL's road. It opens without a geometry type, yet the table's field is still there.
    const auto opened = ShapefileFeatureClass::open(versioned);
    EXPECT_EQ(opened->shapeType(), host::geometrytype::Null);
    EXPECT_EQ(opened->fields()->field(2)->name(), "V");
}

TEST_F(Layout, EveryFieldTypeAndWidthReadsAsOgrReadsIt) {
    // Pairs of width and decimals on both sides of the points where a number's type can change:
    // nine digits always fit 32 bits and eighteen fit 64, while ten and nineteen may not. There
    // are also more decimals than the width holds, as many as the width, and the widest field a
    // byte can state.
    const std::vector<std::pair<uint8_t, uint8_t>> sizes{{1, 0},  {4, 0},   {5, 0},   {9, 0},  {10, 0},
                                                         {18, 0}, {19, 0},  {13, 2},  {14, 2}, {24, 15},
                                                         {3, 5},  {10, 10}, {254, 0}, {255, 0}};
    // Every value of the type byte, not just the letters dBase defines, so that the types chosen
    // for unknown ones are compared too.
    for (int type = 0; type < 256; ++type) {
        std::vector<DbfField> fields;
        for (const auto& [length, decimals] : sizes)
            fields.push_back(
                {"F" + std::to_string(fields.size()), static_cast<char>(type), length, decimals});
        const std::string label = "type byte " + std::to_string(type);
        EXPECT_TRUE(expectOgrs(shapefile(5, dbf(fields)), label)) << label;
    }
}

TEST_F(Layout, FieldNamesReadAsOgrReadsThemInEachEncoding) {
    // Names that test where a name ends and what is trimmed: none at all, spaces before, after or
    // alone, a NUL in the middle with a byte behind it, all eleven bytes used, and bytes that are
    // not valid in every encoding tried below.
    const std::vector<std::string> names{"",
                                         "  a",
                                         "a  ",
                                         std::string("a\0b", 3),
                                         "abcdefghijk",
                                         "a          ",
                                         "           ",
                                         "Densit\xE9",
                                         "\xFF\xFE",
                                         "\x81\x40\xB0\xA1",
                                         "FID"};
    std::vector<DbfField> fields;
    for (const std::string& name : names)
        fields.push_back({name});
    // An empty first value here means no .cpg at all, leaving the language driver byte to decide;
    // a .cpg that exists but is empty is tried with the other forms further on.
    for (const auto& [cpg, driver] : std::vector<std::pair<std::string, uint8_t>>{
             {"", 0}, {"", 87}, {"", 1}, {"UTF-8", 0}, {"1252", 0}, {"936", 0}, {"Big5", 0}}) {
        const std::string shp = shapefile(5, dbf(fields, driver));
        if (!cpg.empty())
            write("t.cpg", cpg);
        EXPECT_TRUE(expectOgrs(shp, "cpg " + cpg + ", driver " + std::to_string(driver)));
    }
}

TEST_F(Layout, EncodingFromEachLanguageDriverByteAsOgrFindsIt) {
    // No .cpg is written, so nothing but the byte can name the encoding.
    for (int driver = 0; driver < 256; ++driver) {
        const std::string label = "driver " + std::to_string(driver);
        EXPECT_TRUE(expectOgrs(shapefile(5, dbf({{"V"}}, static_cast<uint8_t>(driver))), label)) << label;
    }
}

TEST_F(Layout, EncodingFromEachFormOfCpgAsOgrFindsIt) {
    // Neighbours such as 436 and 437, 950 and 951, 1258 and 1259 catch a limit that is off by one.
    // The others vary what stands around a name: spaces, signs, line ends, a byte order mark,
    // letters after the digits, and a NUL, for which the length is given.
    const std::vector<std::string> forms{"UTF-8",
                                         "utf8",
                                         "UTF8x",
                                         "UTF-8\r\n",
                                         "\xEF\xBB\xBFUTF-8",
                                         "1252",
                                         " 1252",
                                         "\t1252",
                                         "+1252",
                                         "-1252",
                                         "1252 ",
                                         "1252x",
                                         "1252\r\nUTF-8",
                                         std::string("1252\0UTF-8", 10),
                                         "437",
                                         "436",
                                         "500",
                                         "600",
                                         "950",
                                         "951",
                                         "1258",
                                         "1259",
                                         "65001",
                                         "0",
                                         "cp1252",
                                         "CP1252",
                                         "cp-1252",
                                         "windows-1252",
                                         "8859-1",
                                         "88591",
                                         "8859_1",
                                         "8859-15",
                                         "8859-99",
                                         "8859",
                                         "8859-1 ",
                                         "ISO-8859-1",
                                         "iso-8859-1",
                                         "ISO-8859-15                              ",
                                         "ISO8859-1",
                                         "latin1",
                                         "Big5",
                                         "GBK",
                                         "UTF-16",
                                         "UTF-32",
                                         "ANSI 1252",
                                         "foo",
                                         "",
                                         "\n1252",
                                         "  ",
                                         std::string(40, 'A')};
    // An encoding counts only when it reads every field's name: tables of none, of one it reads in
    // most, of one that four-byte encodings cannot read.
    const std::vector<std::vector<DbfField>> tables{{}, {{"Nom\xE9"}}, {{"ab"}, {"abcd"}}};
    for (const std::string& form : forms)
        for (const uint8_t driver : {uint8_t{0}, uint8_t{87}})
            for (std::size_t t = 0; t < tables.size(); ++t) {
                const std::string shp = shapefile(5, dbf(tables[t], driver));
                // Must follow shapefile(), which removes t.cpg.
                write("t.cpg", form);
                const std::string label = testing::PrintToString(form) + ", driver " +
                                          std::to_string(driver) + ", table " + std::to_string(t);
                EXPECT_TRUE(expectOgrs(shp, label)) << label;
            }
    const std::string shp = shapefile(5, dbf({{"V"}}, 87));
    // shapefile() has just removed the t.cpg of the last round, so the name in capitals is the
    // only one there.
    write("t.CPG", "1250");
    EXPECT_TRUE(expectOgrs(shp, "a .CPG in capitals"));
}

TEST_F(Layout, EncodingsOurReadingIsNotSureOfAreLeftToGdal) {
    // The path without an extension. Each case below puts one obstacle in the way, with the same
    // driver byte, and removes it before the next.
    const std::string base = dir / "t";
    write("t.cpg", "LDID/87");
    EXPECT_FALSE(tableEncoding(base, 3)) << "a language driver in the .cpg";
    fs::remove(dir / "t.cpg");
    fs::create_directory(dir / "t.cpg");
    EXPECT_FALSE(tableEncoding(base, 3)) << "a folder for a .cpg";
    fs::remove(dir / "t.cpg");
    write("t.cpg", std::string(5000, ' '));
    EXPECT_FALSE(tableEncoding(base, 3)) << "a .cpg too big to be one";
    fs::remove(dir / "t.cpg");
    // The environment belongs to the whole process, so the setting must be cleared before anything
    // else is read. The check that follows is an EXPECT, which goes on to unsetenv even when it
    // fails.
    ASSERT_EQ(setenv("SHAPE_ENCODING", "CP1251", 1), 0);
    EXPECT_FALSE(tableEncoding(base, 3)) << "GDAL's own setting";
    unsetenv("SHAPE_ENCODING");
    // With every obstacle gone the same call gives an answer, which shows that the refusals above
    // came from the obstacles and not from the path or the byte.
    EXPECT_EQ(tableEncoding(base, 3), "CP1252");
}

// Random tables: .cpg lines made of the pieces its rules look at, language driver bytes, names of
// any bytes, fields of any type and width; each read by both roads.
TEST_F(Layout, RandomTablesReadAsOgrReadsThem) {
    const std::vector<std::string> pieces{
        "UTF", "utf",  "-",  "8", "16",  "8859", "1252",         "437", "950", "cp", "ISO",   "LDID/", " ",
        "\t",  "\r\n", "\n", "x", "GBK", "Big5", "\xEF\xBB\xBF", "0",   "+",   "_",  "latin", "\xE9"};
    // The seed is fixed and the standard defines this generator's numbers exactly, so a table that
    // fails comes back under the same number on the next run. Adding or moving a draw changes all
    // the tables after it.
    std::mt19937 random(24);
    // Gives 0 to n - 1, and n must not be zero. The plain remainder is used because the library's
    // distributions may differ between implementations.
    const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    // Counts the tables our reading takes. More than 400 * 9 / 10 = 360 must be, or the test could
    // pass by declining nearly everything.
    int taken = 0;
    const int tables = 400;
    for (int t = 0; t < tables; ++t) {
        std::vector<DbfField> fields(below(4));
        for (DbfField& field : fields) {
            // The length is drawn once, from 0 to 11, so a name never runs into the type byte.
            // About a third of its bytes are 0x80 or above and the others start from 0x20, so none
            // is a NUL.
            for (std::size_t length = below(12); length > 0; --length)
                field.name += static_cast<char>(below(3) == 0 ? 0x80 + below(128) : 0x20 + below(96));
            field.type = "CNFDLM@"[below(7)];
            field.length = static_cast<uint8_t>(1 + below(30));
            // Drawn without regard to the width, so a field one wide may claim nine decimals.
            field.decimals = static_cast<uint8_t>(below(3) == 0 ? below(10) : 0);
        }
        const std::string shp = shapefile(5, dbf(fields, static_cast<uint8_t>(below(256))));
        std::string cpg;
        const bool hasCpg = below(4) != 0;
        // The number of pieces is drawn even when there is no .cpg. When there is one it may be 0,
        // which writes an empty file, a different case from none.
        for (std::size_t n = below(4); hasCpg && n > 0; --n)
            cpg += pieces[below(pieces.size())];
        if (hasCpg)
            write("t.cpg", cpg);
        const std::string label = "table " + std::to_string(t) + ", cpg " + testing::PrintToString(cpg);
        taken += expectOgrs(shp, label).has_value();
    }
    // Only a .cpg naming a language driver is left to GDAL.
    EXPECT_GT(taken, tables * 9 / 10);
}

// Layers as GDAL itself writes them: every kind of geometry, field and encoding it writes (a layer
// of null shapes it writes as a table alone; the hand-made type 0 above stands for it).
TEST_F(Layout, LayersGdalWritesReadAsOgrReadsThem) {
    // Widths on both sides of the type limits, fields with no width given, for which GDAL picks
    // one, and a name beyond ASCII that has to be written in each layer's encoding and read back.
    const std::vector<test::Column> columns{
        {"SMALL", OFTInteger, 4},  {"WHOLE", OFTInteger, 9},   {"NOWIDTH", OFTInteger},
        {"BIG", OFTInteger64, 18}, {"SINGLE", OFTReal, 13, 2}, {"DOUBLE", OFTReal, 24, 15},
        {"REAL", OFTReal},         {"TEXT", OFTString, 254},   {"SHORT", OFTString, 1},
        {"WHEN", OFTDate},         {"STAMP", OFTDateTime},     {"Libellé", OFTString, 20}};
    struct Case {
        OGRwkbGeometryType geometry;
        std::vector<std::string> options;
    };
    // MULTIPATCH is asked for by option, since the geometry type alone would give an ordinary
    // polygon layer.
    const std::vector<Case> cases{{wkbPolygon, {}},
                                  {wkbPoint, {}},
                                  {wkbLineString, {}},
                                  {wkbMultiPoint, {}},
                                  {wkbPolygon25D, {}},
                                  {wkbPointM, {}},
                                  {wkbLineStringZM, {}},
                                  {wkbPolygon, {"SHPT=MULTIPATCH"}},
                                  {wkbPolygon, {"ENCODING=CP1252"}},
                                  {wkbPolygon, {"ENCODING=CP437"}},
                                  {wkbPolygon, {"ENCODING=UTF-8"}},
                                  {wkbPolygon, {"ENCODING="}}};
    int n = 0;
    for (const Case& c : cases) {
        // Made before n goes up in the call below, so the label carries the number of the file it
        // speaks of. Each layer has a name of its own, and no side file of one can be read with
        // another.
        const std::string label = "layer " + std::to_string(n);
        const std::string shp = test::writeShapefile(
            {dir.path().string(), "l" + std::to_string(n++), c.geometry, columns, {}, c.options});
        EXPECT_TRUE(expectOgrs(shp, label)) << label;
    }
}

}  // namespace
}  // namespace fz::gis
