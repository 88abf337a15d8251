// The icons and the toolbar strip: well-formed XPM text of the promised sizes, at most sixteen
// colours, and a distinct, non-empty picture in every image.
#include "demo_data/artwork.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "demo_data/toolbar.h"

namespace vexora {
namespace {

// An XPM image read back from its lines; `error` says what was wrong with the text, if anything.
struct ParsedXpm {
    // Both sizes come straight from the header line. They stay 0 when the image has no lines, and
    // keep what was read even if a later check fails.
    int32_t width = 0;
    int32_t height = 0;
    // Maps each key character to the text after " c " in its colour line; the text "None" marks a
    // transparent colour.
    std::map<char, std::string> colours;
    std::vector<std::string> rows;
    std::string error;
};

// Stops at the first fault and describes it in `error`, so `rows` may hold only part of the
// picture then. An empty `error` means the header, colour lines and rows agree.
ParsedXpm Parse(const XpmImage& image) {
    ParsedXpm parsed;
    if (image.xpm.empty()) {
        parsed.error = "no lines";
        return parsed;
    }
    std::istringstream header(image.xpm[0]);
    int32_t colourCount = 0;
    int32_t charsPerPixel = 0;
    header >> parsed.width >> parsed.height >> colourCount >> charsPerPixel;
    // The stream fails if one of the four numbers is missing or unreadable. One character per
    // pixel is required because rows are measured, looked up and cut by character below.
    if (!header || charsPerPixel != 1) {
        parsed.error = std::string("bad header: ") + image.xpm[0];
        return parsed;
    }
    // One header line, one line per colour and one per row: a 128 by 15 strip with 16 colours
    // needs 1 + 16 + 15 = 32 lines. Passing this check keeps the indexing below within the image.
    if (image.xpm.size() != static_cast<size_t>(1 + colourCount + parsed.height)) {
        parsed.error = "line count " + std::to_string(image.xpm.size());
        return parsed;
    }
    for (int32_t i = 0; i < colourCount; ++i) {
        const std::string line = image.xpm[1 + i];
        // Character 0 is the key, 1 to 3 must be " c " and the colour text starts at 4. The length
        // is tested first because substr would throw on an empty line.
        if (line.size() < 5 || line.substr(1, 3) != " c ") {
            parsed.error = "bad colour line: " + line;
            return parsed;
        }
        // emplace keeps the first entry and returns false when the key is already in the map.
        if (!parsed.colours.emplace(line[0], line.substr(4)).second) {
            parsed.error = "colour key used twice: " + line;
            return parsed;
        }
    }
    for (int32_t y = 0; y < parsed.height; ++y) {
        const std::string row = image.xpm[1 + colourCount + y];
        if (static_cast<int32_t>(row.size()) != parsed.width) {
            parsed.error = "row " + std::to_string(y) + " has width " + std::to_string(row.size());
            return parsed;
        }
        for (char pixel : row) {
            // Every pixel kept in `rows` has an entry in `colours`, which is what lets
            // IsTransparent look it up with at() without an exception.
            if (parsed.colours.count(pixel) == 0) {
                parsed.error = "row " + std::to_string(y) + " uses an undeclared colour";
                return parsed;
            }
        }
        parsed.rows.push_back(row);
    }
    return parsed;
}

bool IsTransparent(const ParsedXpm& image, char pixel) {
    return image.colours.at(pixel) == "None";
}

// The pixels of the rectangle at `left` with `width` columns, row by row.
std::string Cell(const ParsedXpm& image, int32_t left, int32_t width) {
    std::string pixels;
    // Rows are joined without a separator. Cells of equal width therefore give equal strings
    // exactly when all their pixels have the same keys.
    for (const std::string& row : image.rows) pixels += row.substr(left, width);
    return pixels;
}

int32_t OpaqueCount(const ParsedXpm& image, const std::string& pixels) {
    int32_t count = 0;
    for (char pixel : pixels) count += IsTransparent(image, pixel) ? 0 : 1;
    return count;
}

TEST(ArtworkTest, ImagesAreWellFormedAtTheirSizes) {
    struct Case {
        const char* name;
        XpmImage image;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        {"program icon, large", ProgramIcon(IconSize::Large), 32, 32},
        {"program icon, small", ProgramIcon(IconSize::Small), 16, 16},
        {"document icon, large", DocumentIcon(IconSize::Large), 32, 32},
        {"document icon, small", DocumentIcon(IconSize::Small), 16, 16},
        {"toolbar strip", ToolbarStrip(), 128, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.image.width, c.width);
        EXPECT_EQ(c.image.height, c.height);
        const ParsedXpm parsed = Parse(c.image);
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.width, c.width);
        EXPECT_EQ(parsed.height, c.height);
        // The transparent entry counts towards the sixteen too, since Parse stores each declared
        // key.
        EXPECT_LE(parsed.colours.size(), 16u);
        // A picture, not a blank: a good share of the pixels are painted.
        const int32_t opaque = OpaqueCount(parsed, Cell(parsed, 0, parsed.width));
        // More than a quarter must be painted: over 256 of 1024 pixels for 32 by 32, over 64 of
        // 256 for 16 by 16.
        EXPECT_GT(opaque, c.width * c.height / 4);
    }
}

TEST(ArtworkTest, IconsDifferFromEachOther) {
    const ParsedXpm program = Parse(ProgramIcon(IconSize::Large));
    const ParsedXpm document = Parse(DocumentIcon(IconSize::Large));
    const ParsedXpm programSmall = Parse(ProgramIcon(IconSize::Small));
    const ParsedXpm documentSmall = Parse(DocumentIcon(IconSize::Small));
    // Only icons of the same size are compared, as different sizes would differ anyway. The
    // comparison sees key characters, not the colours behind them.
    EXPECT_NE(program.rows, document.rows);
    EXPECT_NE(programSmall.rows, documentSmall.rows);
}

TEST(ArtworkTest, StripHoldsOneDistinctPicturePerButton) {
    const XpmImage strip = ToolbarStrip();
    EXPECT_EQ(strip.width, kToolbarImageWidth * kToolbarImageCount);
    EXPECT_EQ(strip.height, kToolbarImageHeight);
    const ParsedXpm parsed = Parse(strip);
    ASSERT_EQ(parsed.error, "");
    const char* names[] = {"new", "open", "save", "cut", "copy", "paste", "print", "about"};
    // The names label the images by index, so their number has to match before the loop uses them.
    ASSERT_EQ(std::size(names), static_cast<size_t>(kToolbarImageCount));
    std::set<std::string> seen;
    for (int32_t image = 0; image < kToolbarImageCount; ++image) {
        SCOPED_TRACE(names[image]);
        // With eight images in 128 columns each cell is 16 wide, so image 3 starts at column 48.
        const std::string cell = Cell(parsed, image * kToolbarImageWidth, kToolbarImageWidth);
        EXPECT_GT(OpaqueCount(parsed, cell), 20);
        // insert reports false when an identical cell was stored earlier, which would mean two
        // buttons share a picture.
        EXPECT_TRUE(seen.insert(cell).second);
    }
}

}  // namespace
}  // namespace vexora
